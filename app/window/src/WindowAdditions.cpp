#include "window/WindowAdditions.h"

#include <utility>

#include "window/ChartMenu.h"
#include "window/LastRun.h"
#include "window/Unit1.h"

WindowAdditions::WindowAdditions(TForm1& form)
    : QObject(&form), lastRun_(new LastRun(this)), menu_(new ChartMenu(form)) {}

void WindowAdditions::RunSucceeded(RunResults results) { lastRun_->Keep(std::move(results)); }
