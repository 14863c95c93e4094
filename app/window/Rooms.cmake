# The window's rooms, lowest first. Each is a folder of include/window/ and of
# src/ (and of tests/); a file includes the headers of its own room and of the
# rooms below it, never of one above (the test window.rooms, CheckRooms.cmake).
# Each room's main header, named below, says its purpose in its first line.
set(window_rooms
    # UserLocale.h: what every room uses: the locale, saving files, message boxes, settings, fit
    common
    # LastRun.h: what the window keeps of a run: what it read, the last successful run
    run
    # MainChart.h: the main chart: its look, menu, exploring, tooltip, kept runs and pictures
    chart
    # ViewWindow.h: the views F2-F6 and the values table: their windows, tables and charts
    views
    # InterfaceLanguage.h: the interface's language, the guide (F1) and the presentation mode (F11)
    look
    # LabReportDocument.h: the lab report: its document, title block and menu
    labreport
    # ProblemDialog.h: the problem the runs solve: its dialog, its menu item and its setting
    problem
    # Unit1.h: the designed form, its run, its additions and the one adapter to its controls
    form)
