# bash completion of quillon-report: its options and their values, the
# project file, then report names (and the project's files after the reports
# that name one). packaging/check-completion (a test) holds the lists to
# "quillon-report --help".

_quillon_report() {
  local cur prev words cword split
  _init_completion -s -n : || return

  local reports="summary problems dll needless-globals file-list procedure-list
    variable-list call-tree"
  local named_reports="file-details: procedure-details: call-tree-file:
    call-tree-procedure:"
  local flags="--word --details --by-type --used --unused --no-called --no-calling
    --no-comments --by-file --quiet --comment-unused --help --version"
  local valued="--format= --output= --source-root= --save-analysis= --settings=
    --constants-module= --archive= --threads="

  case $prev in
    --format)
      COMPREPLY=($(compgen -W "text rtf write sarif html" -- "$cur"))
      return ;;
    --output | --save-analysis | --settings | --archive | --constants-module)
      _filedir
      return ;;
    --source-root)
      _filedir -d
      return ;;
  esac
  $split && return

  # The words so far that are no options: the project, then the reports.
  local i project="" plain=0 options_end=false
  for ((i = 1; i < cword; i++)); do
    if ! $options_end && [[ ${words[i]} == -- ]]; then
      options_end=true
    elif $options_end || [[ ${words[i]} != -?* ]]; then
      ((plain++ == 0)) && project=${words[i]}
    fi
  done

  if ! $options_end && [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$flags $valued" -- "$cur"))
    [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
    return
  fi

  if ((plain == 0)); then
    _filedir '@(mak|vbp|vbg|anl|MAK|VBP|VBG|ANL)'
    return
  fi

  case $cur in
    file-details:* | call-tree-file:* | procedure-details:* | call-tree-procedure:*)
      # A file of the project: the Basic sources beside the project file.
      local head=${cur%%:*} dir=. f names=()
      [[ $project == */* ]] && dir=${project%/*}
      for f in "$dir"/*; do
        [[ ${f,,} == *.@(frm|bas|cls|ctl|pag|dob|dsr) ]] && names+=("$head:${f##*/}")
      done
      COMPREPLY=($(compgen -W "${names[*]}" -- "$cur"))
      [[ $head == procedure-details || $head == call-tree-procedure ]] &&
        COMPREPLY=("${COMPREPLY[@]/%/:}") && compopt -o nospace
      ;;
    *)
      COMPREPLY=($(compgen -W "$reports $named_reports" -- "$cur"))
      [[ ${COMPREPLY-} == *: ]] && compopt -o nospace
      ;;
  esac
  __ltrim_colon_completions "$cur"
} &&
  complete -F _quillon_report quillon-report
