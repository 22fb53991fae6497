cmake_minimum_required(VERSION 3.20)
# Every shipped and example guide, and the example of docs/guide-format.md, validates against
# docs/guide.xsd with xmllint; a guide the schema must refuse is refused, so that a pass means
# something. -DXMLLINT=path -DSOURCE=the source tree -DSCRATCH=folder
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
file(READ "${SOURCE}/docs/guide-format.md" manual)
string(FIND "${manual}" "<!-- example: begin -->\n```xml\n" begin)
string(FIND "${manual}" "```\n<!-- example: end -->" end)
if(begin EQUAL -1 OR end EQUAL -1)
    message(FATAL_ERROR "docs/guide-format.md has no marked example")
endif()
math(EXPR begin "${begin} + 31")
math(EXPR length "${end} - ${begin}")
string(SUBSTRING "${manual}" ${begin} ${length} example)
file(WRITE "${SCRATCH}/Example.xml" "${example}")
file(GLOB_RECURSE shipped "${SOURCE}/assets/Guide/*.xml" "${SOURCE}/examples/*/Guide/*.xml")
foreach(guide IN LISTS shipped ITEMS "${SCRATCH}/Example.xml")
    execute_process(COMMAND "${XMLLINT}" --noout --schema "${SOURCE}/docs/guide.xsd" "${guide}"
        RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "${guide} does not validate:\n${out}${err}")
    endif()
endforeach()
file(WRITE "${SCRATCH}/Refused.xml"
    "<Guide ID=\"G\"><Forms><Form ID=\"F\"><MessageBox Width=\"wide\"/></Form></Forms>"
    "<GuideSteps><Step ID=\"S\" FormID=\"F\" VerAlign=\"Middle\"/></GuideSteps></Guide>")
execute_process(COMMAND "${XMLLINT}" --noout --schema "${SOURCE}/docs/guide.xsd" "${SCRATCH}/Refused.xml"
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(code EQUAL 0 OR NOT err MATCHES "Width" OR NOT err MATCHES "VerAlign")
    message(FATAL_ERROR "a guide with a bad width and alignment validates:\n${out}${err}")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
