# Registers the window tests with ctest, which includes this file whenever it
# runs: an entry for each test class window_tests lists, or for each function
# of the classes in classes_by_function, on the desktop screen; the window's
# fit on the laptop's screen, a netbook's, the plain offscreen one and four a
# pixel either side of the window's outer rectangle, the windows of the views
# and the readability of the charts on the laptop's and the netbook's screens,
# the help window's place on the netbook's, and the presented windows' places
# on the laptop's and the netbook's. Set by the file that includes this one:
# executable, cmake, classes_by_function, screens.

set(desktop "QT_QPA_PLATFORM=offscreen:configfile=${screens}/desktop-1920x1080.json")
set(laptop "QT_QPA_PLATFORM=offscreen:configfile=${screens}/laptop-1366x768.json"
           "QT_SCALE_FACTOR=1.25")
set(netbook "QT_QPA_PLATFORM=offscreen:configfile=${screens}/netbook-1024x600.json")
set(plain "QT_QPA_PLATFORM=offscreen")
# Screens at the ends of the window's fit. Offscreen windows have a frame of
# 2 pixels, told after the window is shown; before, the window assumes the
# designed one, around 964 x 596 at 63, 93 an outer rectangle of 972 x 630.
# Without frames (windowFrameMargins false) that outer rectangle just inside
# the screen and a pixel beyond its right and bottom edges; with them, a
# screen a pixel smaller than the designed outer rectangle, and one a pixel
# short of the framed window's right and bottom edges.
set(frameless_just_fitting
    "QT_QPA_PLATFORM=offscreen:configfile=${screens}/frameless-just-fitting-1035x723.json")
set(frameless_a_pixel_short
    "QT_QPA_PLATFORM=offscreen:configfile=${screens}/frameless-a-pixel-short-1034x722.json")
set(a_pixel_smaller "QT_QPA_PLATFORM=offscreen:configfile=${screens}/a-pixel-smaller-971x629.json")
set(a_pixel_short "QT_QPA_PLATFORM=offscreen:configfile=${screens}/a-pixel-short-1030x692.json")

if(NOT EXISTS "${executable}")
  # Fails, naming what is missing, like the entries of an unbuilt gtest binary.
  add_test(window_tests_NOT_BUILT "${executable}")
  return()
endif()

# One line a name from `window_tests ARGUMENTS...`, as a list.
function(read_names result)
  execute_process(COMMAND "${cmake}" -E env "${plain}" "${executable}" ${ARGN}
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "window_tests ${ARGN} failed (${status}):\n${output}${errors}")
  endif()
  string(REGEX REPLACE "\n$" "" output "${output}")
  string(REPLACE "\n" ";" output "${output}")
  set(${result} "${output}" PARENT_SCOPE)
endfunction()

function(add_window_test name environment)
  add_test("${name}" "${executable}" ${ARGN})
  set_tests_properties("${name}" PROPERTIES ENVIRONMENT "${environment}" LABELS window)
endfunction()

read_names(classes --list-classes)
foreach(class IN LISTS classes)
  list(FIND classes_by_function "${class}" by_function)
  if(by_function EQUAL -1)
    add_window_test("window.${class}" "${desktop}" "${class}")
  else()
    read_names(functions "${class}" -functions)
    foreach(function IN LISTS functions)
      string(REGEX REPLACE "\\(\\)$" "" function "${function}")
      add_window_test("window.${class}.${function}" "${desktop}" "${class}" "${function}")
    endforeach()
  endif()
endforeach()
add_window_test(window.WindowFitTest.on_1366x768_at_125_percent "${laptop}" WindowFitTest)
add_window_test(window.WindowFitTest.on_1024x600 "${netbook}" WindowFitTest)
add_window_test(window.WindowFitTest.on_800x600 "${plain}" WindowFitTest)
add_window_test(window.WindowFitTest.on_1035x723_frameless_just_fitting "${frameless_just_fitting}"
                WindowFitTest)
add_window_test(window.WindowFitTest.on_1034x722_frameless_a_pixel_short
                "${frameless_a_pixel_short}" WindowFitTest)
add_window_test(window.WindowFitTest.on_971x629_a_pixel_smaller "${a_pixel_smaller}" WindowFitTest)
add_window_test(window.WindowFitTest.on_1030x692_a_pixel_short "${a_pixel_short}" WindowFitTest)
add_window_test(window.ViewWindowsTest.on_1366x768_at_125_percent "${laptop}" ViewWindowsTest)
add_window_test(window.ViewWindowsTest.on_1024x600 "${netbook}" ViewWindowsTest)
add_window_test(window.ReadableChartsTest.on_1366x768_at_125_percent "${laptop}" ReadableChartsTest)
add_window_test(window.ReadableChartsTest.on_1024x600 "${netbook}" ReadableChartsTest)
add_window_test(window.HelpWindowTest.on_1024x600 "${netbook}" HelpWindowTest
                opensWithinTheScreensAvailableArea)
set(presented_on_every_screen f11FillsTheScreenAndGivesTheWindowBack
    theRememberedModeFillsTheScreenFromTheStart everyPresentedWindowLiesOnTheScreen
    aViewGivesBackItsSizeAndPlace thePresentedConvergenceChartKeepsRoomForEachDecade)
add_window_test(window.PresentationTest.on_1366x768_at_125_percent "${laptop}" PresentationTest
                ${presented_on_every_screen})
add_window_test(window.PresentationTest.on_1024x600 "${netbook}" PresentationTest
                ${presented_on_every_screen})
