// Which procedures are live: events of forms, controls and classes, the
// start procedure, and what they call.
#include "analysis/liveness.h"

#include <gtest/gtest.h>

#include "analysis/refs_test_project.h"

namespace quillon {
namespace {

TEST(Liveness, EventsStartProcedureAndCalls) {
  RefsProject p;
  RefsProject::Load(p, "refs_live", "LIVE.VBP");
  struct Case {
    const char* name;
    bool event, dead;
  } cases[] = {
      {"Form_Load", true, false},       {"cmdOK_Click", true, false},
      {"cmdCancel_Click", false, true},  // no control cmdCancel
      {"Form_Unload", true, false},     {"Tidy_Up", false, true},
      {"A", false, false},              {"B", false, false},  // Form_Load -> A -> B
      {"Beep2", false, false},          {"MessageBeep", false, false},
      {"C", false, true},               // only Main calls it, and Main is not in file 1
      {"Main", false, true},            {"Loner", false, true},  // only calls itself
      {"Class_Initialize", true, false}, {"Class_Terminate", true, false},
      {"Describe", false, true},        {"GetTickCount", false, true},  // a Declare never called
  };
  for (const Case& c : cases) {
    const int32_t proc = p.Proc(c.name);
    EXPECT_EQ(IsEventProcedure(p.session, proc), c.event) << c.name;
    EXPECT_EQ(IsDeadProcedure(p.session, proc), c.dead) << c.name;
  }
  EXPECT_FALSE(IsDeadProcedure(p.session, p.session.files[1].FirstProc));  // declarations
}

TEST(Liveness, SubMainOfTheFirstFileStarts) {
  RefsProject p;
  RefsProject::Load(p, "refs_live", "MAINFIRST.VBP");
  EXPECT_FALSE(IsDeadProcedure(p.session, p.Proc("Main")));
  EXPECT_FALSE(IsDeadProcedure(p.session, p.Proc("C")));
  EXPECT_TRUE(IsDeadProcedure(p.session, p.Proc("A")));  // no form, no events
}

TEST(Liveness, LongCallChainsAreFollowed) {
  RefsProject p;
  std::string module = "Attribute VB_Name = \"Chain\"\r\n";
  const int kLength = 20000;
  for (int i = 0; i < kLength; ++i) {
    module += (i == 0 ? "Sub Main()\r\n" : "Sub P" + std::to_string(i) + "()\r\n");
    if (i + 1 < kLength) module += "    P" + std::to_string(i + 1) + "\r\n";
    module += "End Sub\r\n";
  }
  p.Add("CHAIN.BAS", module);
  p.Add("CHAIN.VBP", "Module=Chain; CHAIN.BAS\r\n");
  p.Open("CHAIN.VBP");
  ASSERT_EQ(p.session.run.AnalysisPhase, 2);
  EXPECT_TRUE(p.T().Procs[p.Proc("P" + std::to_string(kLength - 1))].IsLive);
}

}  // namespace
}  // namespace quillon

namespace quillon {
namespace {

// A Visual Basic 3 project: a 2.00 form read again after its description.
TEST(Liveness, Vb3ProjectStartsAtMainOfItsModule) {
  RefsProject p;
  RefsProject::Load(p, "driver_vb3", "CLOCK.MAK");
  EXPECT_FALSE(IsDeadProcedure(p.session, p.Proc("Main")));
  EXPECT_FALSE(IsDeadProcedure(p.session, p.Proc("Form_Load")));
  EXPECT_FALSE(IsDeadProcedure(p.session, p.Proc("tmrTick_Timer")));
  EXPECT_TRUE(IsDeadProcedure(p.session, p.Proc("ResetTicks")));
  EXPECT_TRUE(IsDeadProcedure(p.session, p.Proc("GetTickCount")));  // only a dead caller
  EXPECT_EQ(RefsProject::Counts(p.Ident("gTicks")), std::make_pair(3, 1));
  EXPECT_EQ(RefsProject::Counts(p.Ident("CLOCK_FORMAT")), std::make_pair(0, 2));
  EXPECT_EQ(p.UsesNames("CLOCK.BAS")[0], "frmClock");
}

}  // namespace
}  // namespace quillon
