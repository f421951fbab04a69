# Qt's code generators run only for targets that use Qt.
function(olk_qt_target target deps)
  if("${deps}" MATCHES "Qt6::|olk_(controls|editor|diag|app)(;|$)")
    set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON AUTOUIC OFF)
  endif()
endfunction()

# One folder = one static library. Sources are picked up from the folder so that
# adding a file never means editing a list in two places. A folder's main.cpp,
# if any, is its program and stays out of the library.
function(olk_library name)
  cmake_parse_arguments(A "" "PROGRAM" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER _src EXCLUDE REGEX "/main\\.cpp$")
  file(GLOB _qrc CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  if(_src)
    add_library(${name} STATIC ${_src} ${_qrc})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${A_DEPS})
    olk_qt_target(${name} "${A_DEPS}")
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()
  if(A_PROGRAM AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
    add_executable(${A_PROGRAM} main.cpp)
    target_link_libraries(${A_PROGRAM} PRIVATE ${name})
    olk_qt_target(${A_PROGRAM} "${A_DEPS}")
  endif()
endfunction()

# Tests of one folder: every *_test.cpp is a unit test, every *_it.cpp an
# integration test (talks to a pseudo-terminal, the simulator or a window).
# Files in support/ are shared helpers of that folder's tests; QT_APPLICATION adds the
# one QApplication of tests/qtsupport. tests/support also
# sets up the environment every test runs in (see TestEnvironment.cpp).
function(olk_tests folder)
  cmake_parse_arguments(A "QT_APPLICATION" "" "DEPS" ${ARGN})
  set(_dir ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  foreach(kind unit integration)
    if(kind STREQUAL unit)
      file(GLOB _src CONFIGURE_DEPENDS ${_dir}/*_test.cpp)
      set(_exe test_${folder})
    else()
      file(GLOB _src CONFIGURE_DEPENDS ${_dir}/*_it.cpp)
      set(_exe it_${folder})
    endif()
    if(_src)
      file(GLOB _support CONFIGURE_DEPENDS ${_dir}/support/*.cpp ${PROJECT_SOURCE_DIR}/tests/support/*.cpp)
      if(A_QT_APPLICATION)
        list(APPEND _support ${PROJECT_SOURCE_DIR}/tests/qtsupport/QtApplication.cpp)
      endif()
      add_executable(${_exe} ${_src} ${_support})
      target_include_directories(${_exe} PRIVATE ${_dir} ${PROJECT_SOURCE_DIR}/tests)
      target_link_libraries(${_exe} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
      olk_qt_target(${_exe} "${A_DEPS}")
      target_compile_definitions(${_exe} PRIVATE
        OLK_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        OLK_BINARY_DIR="${PROJECT_BINARY_DIR}")
      if(OLK_SANITIZE MATCHES "undefined" AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        # GoogleTest's assertions take their operands by reference, which clang reports for the
        # packed records' members; the code under test keeps the alignment check.
        target_compile_options(${_exe} PRIVATE -fno-sanitize=alignment)
      endif()
      gtest_discover_tests(${_exe}
        TEST_PREFIX "${folder}."
        PROPERTIES LABELS ${kind}
        DISCOVERY_TIMEOUT 60)
    endif()
  endforeach()
endfunction()
