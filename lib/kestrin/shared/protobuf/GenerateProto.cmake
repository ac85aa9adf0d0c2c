# Runs protoc over a folder's schema files, then routes what a parse would keep of undeclared
# data (unknown numbers, unregistered extensions, out-of-range enumeration values) to a scratch
# buffer, so that parsed messages carry only declared fields.
# Arguments: PROTOC, PROTO_DIR, IMPORT_DIRS (comma list), NAMES (comma list of base names), OUT.

string(REPLACE "," ";" names "${NAMES}")
string(REPLACE "," ";" import_dirs "${IMPORT_DIRS}")
set(raw ${OUT}/raw)
file(MAKE_DIRECTORY ${raw})

set(args -I${PROTO_DIR})
foreach(d IN LISTS import_dirs)
  list(APPEND args -I${d})
endforeach()
set(files)
foreach(n IN LISTS names)
  list(APPEND files ${PROTO_DIR}/${n}.proto)
endforeach()

execute_process(COMMAND ${PROTOC} ${args} --cpp_out=${raw} ${files}
  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE outp)
# Every schema file imports Common whether it uses it or not; protoc notes that, and nothing else
# it says is expected.
string(REGEX REPLACE "[^\n]*warning: Import [^\n]* is unused\\.\n?" "" err "${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "protoc failed:\n${err}${outp}")
endif()
if(NOT err STREQUAL "")
  message(WARNING "${err}")
endif()

set(sink "::Vrn::ProtoParse::droppedFields()")
set(meta "::Vrn::ProtoParse::droppedMetadata()")
foreach(n IN LISTS names)
  file(READ ${raw}/${n}.pb.cc src)
  string(REPLACE "_internal_metadata_.mutable_unknown_fields<std::string>()" "${sink}" src "${src}")
  string(REPLACE ", mutable_unknown_fields())" ", ${sink})" src "${src}")
  # Extension and packed-enumeration parsers take the metadata itself.
  string(REPLACE "&_internal_metadata_," "${meta}," src "${src}")
  # Merging a message into itself is a programming error in every build, not only in debug builds.
  string(REPLACE "GOOGLE_DCHECK_NE(&from, _this);" "GOOGLE_CHECK_NE(&from, this);" src "${src}")
  string(FIND "${src}" "mutable_unknown_fields" left)
  string(FIND "${src}" "&_internal_metadata_," left_meta)
  if(NOT left EQUAL -1 OR NOT left_meta EQUAL -1)
    message(FATAL_ERROR "${n}.pb.cc: this protoc keeps unknown fields in a way the build does not know")
  endif()
  string(REPLACE "#include \"${n}.pb.h\"" "#include \"${n}.pb.h\"\n#include \"DroppedFields.h\"" src "${src}")
  file(WRITE ${raw}/${n}.pb.cc.new "${src}")
  file(COPY_FILE ${raw}/${n}.pb.cc.new ${OUT}/${n}.pb.cc ONLY_IF_DIFFERENT)
  # Setting an enumeration field to a value outside its enumeration is refused in every build.
  file(READ ${raw}/${n}.pb.h header)
  string(REGEX REPLACE "assert\\(([A-Za-z0-9_:]+_IsValid\\(value\\))\\);" "GOOGLE_CHECK(\\1);" header "${header}")
  file(WRITE ${raw}/${n}.pb.h.new "${header}")
  file(COPY_FILE ${raw}/${n}.pb.h.new ${OUT}/${n}.pb.h ONLY_IF_DIFFERENT)
endforeach()
