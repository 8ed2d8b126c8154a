// The tiny project around a fuzzed file: see fuzz_project.h.
#include "fuzz/fuzz_project.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "analysis/project_opener.h"

namespace quillon {

namespace {

// The keyword table the program ships, read once from the source tree: the
// reference pass skips these words, so without them it would take other
// roads than the program does.
const std::string& KeywordFile() {
  // The lambda runs on the first call only, and the string it allocates is never freed, so the
  // reference handed out stays valid until the process ends, however many inputs one run goes
  // through.
  static const std::string* const contents = [] {
    const std::string path = std::string(QUILLON_SOURCE_DIR) + "/data/freqkeyw.txt";
    std::ifstream in(path, std::ios::binary);
    // A missing table stops the run at once; carrying on would fuzz a different path through the
    // reference pass without anyone noticing.
    if (!in) {
      std::fprintf(stderr, "cannot read %s\n", path.c_str());
      std::abort();
    }
    return new std::string(std::istreambuf_iterator<char>(in), {});
  }();
  return *contents;
}

// A form and a module that use what the fuzzed files may declare, so the
// reference pass resolves names across files.
constexpr char kHostForm2[] =
    "VERSION 2.00\r\n"
    "Begin Form Host\r\n"
    "   Caption         =   \"Host\"\r\n"
    "   Icon            =   FUZZ.FRX:0000\r\n"
    "   Begin CommandButton Command1\r\n"
    "      Caption         =   \"Go\"\r\n"
    "      Index           =   0\r\n"
    "   End\r\n"
    "   Begin PictureBox Picture1\r\n"
    "      Picture         =   FUZZ.FRX:0010\r\n"
    "      Begin Label Label1\r\n"
    "      End\r\n"
    "   End\r\n"
    "End\r\n";
constexpr char kHostForm4[] =
    "VERSION 4.00\r\n"
    "Begin VB.Form Host\r\n"
    "   Caption         =   \"Host\"\r\n"
    "   Icon            =   \"FUZZ.frx\":0000\r\n"
    "   Begin VB.CommandButton Command1\r\n"
    "      Caption         =   \"Go\"\r\n"
    "      Index           =   0\r\n"
    "   End\r\n"
    "   Begin VB.PictureBox Picture1\r\n"
    "      Picture         =   \"FUZZ.frx\":0010\r\n"
    "      Begin VB.Label Label1\r\n"
    "      End\r\n"
    "   End\r\n"
    "End\r\n"
    "Attribute VB_Name = \"Host\"\r\n";
// Shared by kHostForm2 and kHostForm4, so it holds code only. Fuzz, FuzzValue, FuzzSub and
// FuzzForm are declared in neither host file: they resolve only when the fuzzed bytes declare
// them, and otherwise exercise the unresolved case. The Index argument matches the Index property
// of Command1 in both forms.
constexpr char kHostFormCode[] =
    "Option Explicit\r\n"
    "Dim counter As Integer\r\n"
    "\r\n"
    "Sub Command1_Click (Index As Integer)\r\n"
    "    Dim x As Integer\r\n"
    "    x = Fuzz(Index) + FuzzValue\r\n"
    "    Call FuzzSub(x, \"text\")\r\n"
    "    For counter = 1 To x\r\n"
    "        If counter > 2 Then Exit For\r\n"
    "    Next counter\r\n"
    "    FuzzForm.Show\r\n"
    "    Label1.Caption = Str$(x)\r\n"
    "End Sub\r\n"
    "\r\n"
    "Sub Form_Load ()\r\n"
    "    HostMain\r\n"
    "End Sub\r\n";
// Carries no Attribute line, since a .MAK project has none; AddProjectAround puts one in front for
// the two .VBP kinds. Form_Load in kHostFormCode calls HostMain, and HostMain calls FuzzCount,
// which again only a fuzzed file can supply.
constexpr char kHostModule[] =
    "Global HostCount As Integer\r\n"
    "Declare Function GetTickCount Lib \"User\" () As Long\r\n"
    "Type HostPoint\r\n"
    "    x As Integer\r\n"
    "    y As Integer\r\n"
    "End Type\r\n"
    "\r\n"
    "Sub HostMain ()\r\n"
    "    Dim p As HostPoint\r\n"
    "    p.x = GetTickCount()\r\n"
    "    With p\r\n"
    "        .y = .x\r\n"
    "    End With\r\n"
    "    HostCount = FuzzCount(p.x)\r\n"
    "End Sub\r\n";
constexpr char kMak[] =
    "FUZZ.FRM\r\n"
    "HOST.FRM\r\n"
    "HOST.BAS\r\n"
    "FUZZ.BAS\r\n"
    "GRID.VBX\r\n"
    "ProjWinSize=152,402,248,215\r\n"
    "Title=\"Fuzz\"\r\n";
// The names before the semicolons are module names; Host is also what the Attribute line put
// before kHostModule says. DBGRID32.OCX is not in the project folder but in the system folder the
// FuzzSession constructor fills.
constexpr char kVbp[] =
    "Form=FUZZ.FRM\r\n"
    "Form=HOST.FRM\r\n"
    "Module=Host; HOST.BAS\r\n"
    "Module=FuzzModule; FUZZ.BAS\r\n"
    "Class=FuzzClass; FUZZ.CLS\r\n"
    "Object={00028C01-0000-0000-0000-000000000046}#1.0#0; DBGRID32.OCX\r\n"
    "Startup=\"Host\"\r\n"
    "Title=\"Fuzz\"\r\n"
    "MajorVer=1\r\n";

// The 6.0 host: a VERSION 5.00 form with a user control on it, an event
// sink, an interface, a callback and late-bound names.
constexpr char kHostForm5[] =
    "VERSION 5.00\r\n"
    "Object = \"{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0\"; \"MSCOMCTL.OCX\"\r\n"
    "Begin VB.Form Host\r\n"
    "   Icon            =   \"FUZZ.frx\":0000\r\n"
    "   BeginProperty Font\r\n"
    "      Name            =   \"Tahoma\"\r\n"
    "   EndProperty\r\n"
    "   Begin Fuzz.FuzzControl FuzzControl1\r\n"
    "      Index           =   0\r\n"
    "   End\r\n"
    "End\r\n"
    "Attribute VB_Name = \"Host\"\r\n"
    "Option Explicit\r\n"
    "Implements FuzzClass\r\n"
    "Private WithEvents mFuzz As FuzzClass\r\n"
    "Attribute mFuzz.VB_VarHelpID = -1\r\n"
    "Public Enum HostMode\r\n"
    "    hmOne\r\n"
    "    [hm Two] = hmOne + 1\r\n"
    "End Enum\r\n"
    "\r\n"
    "Private Sub Form_Load()\r\n"
    "    Set mFuzz = New FuzzClass\r\n"
    "    FuzzControl1(0).Fuzz hmOne\r\n"
    "    CallByName mFuzz, \"FuzzSub\", VbMethod, AddressOf HostMain\r\n"
    "    Controls(\"FuzzControl1\").Visible = True\r\n"
    "End Sub\r\n"
    "\r\n"
    "Private Sub mFuzz_Changed(Optional ByVal n As Long = hmOne)\r\n"
    "    RaiseEvent Changed(n)\r\n"
    "End Sub\r\n"
    "\r\n"
    "Friend Sub FuzzClass_FuzzSub(ParamArray rest() As Variant)\r\n"
    "End Sub\r\n";
// Other.vbp is named here but put on the disk by neither the constructor nor AddProjectAround, so
// this project also refers to a file that is not there.
constexpr char kVbp6[] =
    "Type=OleDll\r\n"
    "Reference=*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#stdole2.tlb#OLE Automation\r\n"
    "Form=FUZZ.FRM\r\n"
    "Form=HOST.FRM\r\n"
    "Module=Host; HOST.BAS\r\n"
    "Module=FuzzModule; FUZZ.BAS\r\n"
    "Class=FuzzClass; FUZZ.CLS\r\n"
    "UserControl=FUZZ.CTL\r\n"
    "Designer=FUZZ.DSR\r\n"
    "Object=*\\A..\\Other\\Other.vbp\r\n"
    "Startup=\"Sub Main\"\r\n"
    "Title=\"Fuzz\"\r\n"
    "CompilationType=0\r\n"
    "Retained=0\r\n";

}  // namespace

// Only the Abort/Retry/Ignore box counts as a fault; a box with other buttons gets its answer from
// ScriptedUi.
Answer FuzzUi::Message(const std::string& text, const std::string& title, Icon icon,
                       Buttons buttons) {
  // The internal error road: an input reached a state the code never meant
  // to be in. Stop here so the fuzzer keeps the input.
  if (buttons == Buttons::kAbortRetryIgnore) {
    std::fprintf(stderr, "internal error: %s: %s\n", title.c_str(), text.c_str());
    std::abort();
  }
  // The answer is taken before the list is trimmed. With 65 messages held, the oldest 33 go and
  // the newest 32 stay, so the list is cut in batches and not at every call.
  Answer answer = ScriptedUi::Message(text, title, icon, buttons);
  // A long run of messages would only make the input slow to replay.
  if (messages.size() > 64) messages.erase(messages.begin(), messages.end() - 32);
  return answer;
}

// Members are built in the order they are declared, so session already exists, bound to platform,
// when this body fills platform in. The platform keeps plain pointers to fs and ui of this very
// object: a copied FuzzSession would still point into the one it came from.
FuzzSession::FuzzSession() {
  platform.fs = &fs;
  platform.ui = &ui;
  platform.env.current_dir = kFuzzFolder;
  platform.env.program_dir = "/PROGRAM";
  platform.env.windows_dir = "/WIN";
  platform.env.system_dir = "/WIN/SYSTEM";
  fs.AddFile("/PROGRAM/freqkeyw.txt", KeywordFile());
  // Two bytes are enough to make these libraries present. kHostModule declares a function in
  // "User", kVbp names DBGRID32.OCX and kMak names GRID.VBX.
  fs.AddFile("/WIN/SYSTEM/USER.EXE", "MZ");
  fs.AddFile("/WIN/SYSTEM/DBGRID32.OCX", "MZ");
  fs.AddFile("/P/GRID.VBX", "MZ");
}

// The kinds differ in which extra files hold the bytes and in the dialect of the host files.
// Exactly one project file is written, the one whose name is returned, and that name is what
// OpenAndAnalyse expects.
std::string AddProjectAround(FuzzSession& t, std::string_view bytes, FuzzProjectKind kind) {
  const std::string file(bytes);
  t.fs.AddFile("/P/FUZZ.FRM", file);
  t.fs.AddFile("/P/FUZZ.FRX", file);
  t.fs.AddFile("/P/FUZZ.BAS", file);
  if (kind == FuzzProjectKind::kVbp6) {
    t.fs.AddFile("/P/FUZZ.CLS", file);
    t.fs.AddFile("/P/FUZZ.CTL", file);
    t.fs.AddFile("/P/FUZZ.DSR", file);
    // kHostForm5 contains its own code, so kHostFormCode is not appended as it is for the older
    // forms below.
    t.fs.AddFile("/P/HOST.FRM", kHostForm5);
    t.fs.AddFile("/P/HOST.BAS", std::string("Attribute VB_Name = \"Host\"\r\n") + kHostModule);
    t.fs.AddFile(kFuzzVbp6, kVbp6);
    return kFuzzVbp6;
  }
  const bool vbp = kind == FuzzProjectKind::kVbp;
  // Form description and code make one file, in that order.
  t.fs.AddFile("/P/HOST.FRM", std::string(vbp ? kHostForm4 : kHostForm2) + kHostFormCode);
  t.fs.AddFile("/P/HOST.BAS",
               (vbp ? std::string("Attribute VB_Name = \"Host\"\r\n") : std::string()) + kHostModule);
  if (vbp) {
    t.fs.AddFile("/P/FUZZ.CLS", file);
    t.fs.AddFile(kFuzzVbp, kVbp);
    return kFuzzVbp;
  }
  t.fs.AddFile(kFuzzMak, kMak);
  return kFuzzMak;
}

bool OpenAndAnalyse(FuzzSession& t, const std::string& project) {
  OpenProject(t.session, 0, project);
  // The outcome is read from the phase the session has reached, not from a return value; a project
  // that stops earlier leaves a lower number.
  return t.session.run.AnalysisPhase >= 2;
}

}  // namespace quillon
