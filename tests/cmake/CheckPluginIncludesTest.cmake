# Runs the include check (-DCHECK) on small source trees made under -DWORK: three layers, `low`,
# `high` (may include `low`) and `side` (may include `low`), and one deliberate crossing.
cmake_minimum_required(VERSION 3.25)

set(LAYERS_TABLE "| layer | folders | may include |
|---|---|---|
| low | `low` | |
| high | `high` | `low` |
| side | `side` | `low` |
")
set(CROSSINGS "## Deliberate crossings

- `low/Cross.cpp` → `high/High.h`: a reason.
")
set(failures "")

# A tree with ARCHITECTURE.md made of `table`, a header in each layer and `file` holding `text`; the
# check's output and whether it passed in `output` and `passed`.
function(check_tree case table file text)
  set(tree ${WORK}/${case})
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/ARCHITECTURE.md "# Architecture\n\n## Layers\n\n${table}\n${CROSSINGS}")
  foreach(header low/Low.h low/Other.h high/High.h side/Side.h)
    file(WRITE ${tree}/${header} "#pragma once\n")
  endforeach()
  file(WRITE ${tree}/${file} "${text}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${tree} -P ${CHECK} RESULT_VARIABLE result
                  OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(output "${output}" PARENT_SCOPE)
  if(result EQUAL 0)
    set(passed TRUE PARENT_SCOPE)
  else()
    set(passed FALSE PARENT_SCOPE)
  endif()
endfunction()

# The check fails and reports `reported`.
function(expect_reported case file text reported)
  check_tree(${case} "${LAYERS_TABLE}" ${file} "${text}")
  string(FIND "${output}" "${reported}" at)
  if(passed OR at EQUAL -1)
    string(APPEND failures "\n${case}: expected \"${reported}\", got:\n${output}")
    set(failures "${failures}" PARENT_SCOPE)
  endif()
endfunction()

# The check passes.
function(expect_allowed case file text)
  check_tree(${case} "${LAYERS_TABLE}" ${file} "${text}")
  if(NOT passed)
    string(APPEND failures "\n${case}: expected to pass, got:\n${output}")
    set(failures "${failures}" PARENT_SCOPE)
  endif()
endfunction()

# Every spelling the compiler takes of an include that crosses the layers.
expect_reported(quotes low/Low.cpp "#include \"high/High.h\"\n" "low/Low.cpp includes high/High.h")
expect_reported(no_space low/Low.cpp "#include\"high/High.h\"\n" "low/Low.cpp includes high/High.h")
expect_reported(angle_brackets low/Low.cpp "#include <high/High.h>\n" "low/Low.cpp includes high/High.h")
expect_reported(spaces_after_hash low/Low.cpp "#  include \"high/High.h\"\n" "low/Low.cpp includes high/High.h")
expect_reported(spaces_and_tabs low/Low.cpp "  #\t include <high/High.h>\n" "low/Low.cpp includes high/High.h")
expect_reported(digraph low/Low.cpp "%:include \"high/High.h\"\n" "low/Low.cpp includes high/High.h")
expect_reported(comment_in_directive low/Low.cpp "#/* why */include \"high/High.h\"\n"
                "low/Low.cpp includes high/High.h")
expect_reported(continued_line low/Low.cpp "#\\\ninclude \"high/High.h\"\n" "low/Low.cpp includes high/High.h")
expect_reported(include_next low/Low.cpp "#include_next <high/High.h>\n" "low/Low.cpp includes high/High.h")
expect_reported(relative low/Low.cpp "#include \"../high/High.h\"\n" "low/Low.cpp includes high/High.h")
expect_reported(relative_from_below low/deep/Deep.cpp "#include \"../../high/High.h\"\n"
                "low/deep/Deep.cpp includes high/High.h")
expect_reported(roundabout_path low/Low.cpp "#include \"low/../high/./High.h\"\n" "low/Low.cpp includes high/High.h")
expect_reported(in_a_header low/Low.h "#pragma once\n#include <vector>\n#include \"high/High.h\"\n"
                "low/Low.h includes high/High.h")
expect_reported(between_siblings side/Side.cpp "#include \"low/Low.h\"\n#include \"high/High.h\"\n"
                "side/Side.cpp includes high/High.h")
expect_reported(after_brackets_and_semicolons low/Low.cpp "int a[2];\n#include \"high/High.h\"\n"
                "low/Low.cpp includes high/High.h")

# What the table allows, and what is no include.
expect_allowed(same_layer low/Low.cpp "#include \"low/Other.h\"\n#include \"Other.h\"\n#include <Other.h>\n")
expect_allowed(allowed_layer high/High.cpp "#include <low/Low.h>\n#include \"../low/Low.h\"\n")
expect_allowed(deliberate_crossing low/Cross.cpp "#include \"high/High.h\"\n#include \"../high/High.h\"\n")
expect_allowed(system_headers low/Low.cpp "#include <vector>\n#include \"string\"\n")
expect_allowed(not_directives low/Low.cpp
               "// #include \"high/High.h\"\nconst char* text = \"#include <high/High.h>\";\n")

# The table: a cycle, and a folder no layer holds.
check_tree(cycle "| layer | folders | may include |
|---|---|---|
| low | `low` | `side` |
| high | `high` | `low` |
| side | `side` | `high` |
" low/Low.cpp "#include \"low/Other.h\"\n")
if(passed OR NOT output MATCHES "cycle: (low → side → high → low|side → high → low → side|high → low → side → high)")
  string(APPEND failures "\ncycle: expected the cycle low → side → high reported, got:\n${output}")
endif()
check_tree(unknown_folder "| layer | folders | may include |
|---|---|---|
| low | `low` | `lwo` |
" low/Low.cpp "")
if(passed OR NOT output MATCHES "the low layer may include lwo, which no layer holds")
  string(APPEND failures "\nunknown_folder: expected the unknown folder reported, got:\n${output}")
endif()

if(failures)
  message(FATAL_ERROR "the include check:${failures}")
endif()
