/*
 * Provides the frame shared by the windows on the last run: a text of the run's inputs above
 * whatever a derived view adds to Content(). Refresh chooses between the view's ShowRun and
 * ShowNoRun, and does neither when the window is already up to date, which it tells from shownRun_
 * and showsNoRun_. A hidden window lets a finished run pass and catches up when OpenWithLastRun
 * refreshes it.
 */
#include "window/views/RunView.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QtCharts/QChartView>

#include "experiment/ErrorText.h"
#include "experiment/RunInputs.h"
#include "window/chart/ChartPicture.h"
#include "window/common/SaveDialog.h"
#include "window/common/UserLocale.h"
#include "window/run/LastRun.h"

RunView::RunView(const LastRun& lastRun, View view, const QWidget& mainWindow)
    : ViewWindow(view, mainWindow),
      lastRun_(lastRun),
      inputs_(new QLabel(this)),
      content_(new QVBoxLayout) {
  inputs_->setTextFormat(Qt::PlainText);
  inputs_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(inputs_);
  layout->addLayout(content_, 1);
  // After the run's handler has returned: the run is over, its boxes closed.
  connect(
      &lastRun, &LastRun::Changed, this,
      [this] {
        if (isVisible()) Refresh();
      },
      Qt::QueuedConnection);
}

QString RunView::NoResultText() {
  return tr("Результатов ещё нет: задайте N и нажмите «Построить».");
}

void RunView::OpenWithLastRun() {
  ShowInFront();
  Refresh();
  // A progress dialog of the refresh took the activation with it.
  activateWindow();
}

QString RunView::InputsText() const { return inputs_->text(); }

std::string RunView::DecimalSeparator() { return LocaleDecimalSeparator(); }

void RunView::Refresh() {
  // This shared pointer keeps the results alive until ShowRun returns, even if lastRun_ takes up
  // others meanwhile.
  const std::shared_ptr<const RunResults> results = lastRun_.Results();
  if (results == nullptr) {
    if (showsNoRun_) return;
    inputs_->setText(NoResultText());
    ShowNoRun();
    showsNoRun_ = true;
    return;
  }
  if (lastRun_.Serial() == shownRun_) return;
  // Recorded before ShowRun, so that a Refresh reached while the view is still being filled
  // returns at the check above and does not show the same run twice.
  shownRun_ = lastRun_.Serial();
  showsNoRun_ = false;
  QString inputs = tr("Последний расчёт: ") +
                   QString::fromStdString(DescribeInputs(results->inputs, DecimalSeparator()));
  if (!results->hasExact && ShowsTrueErrors())
    inputs += '\n' + QString::fromStdString(NoExactSolutionText(ToldBy::Window));
  inputs_->setText(inputs);
  ShowRun(*results);
  FitPresentationToContent();
}

// The picture's two functions hold chart and shown by reference, so both must live as long as the
// picture, as members of the derived view do. They read shown when called and so follow the run on
// display; without one the inputs are an empty text and N is 0. The picture starts unavailable,
// and the view's ShowRun and ShowNoRun switch it from there.
ChartPicture* RunView::AddRunChart(QChartView* view, const QChart& chart, QSize leastSize,
                                   const QString& fileStem, const std::optional<RunInputs>& shown) {
  view->setObjectName(QStringLiteral("chart"));  // as a test finds it
  view->setRenderHint(QPainter::Antialiasing);
  view->setMinimumSize(leastSize);
  Content()->addWidget(view);
  auto* picture = new ChartPicture(
      *view,
      [&chart, &shown] {
        return CaptionsOfTitledAxes(
            chart,
            shown ? QString::fromStdString(DescribeInputs(*shown, DecimalSeparator())) : QString());
      },
      [fileStem, &shown] { return RunFileName(fileStem, shown ? shown->N : 0); }, this);
  picture->AddContextMenu();
  picture->SetAvailable(false);
  return picture;
}
