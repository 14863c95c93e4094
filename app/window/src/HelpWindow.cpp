#include "window/HelpWindow.h"

#include <QAction>
#include <QFile>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <memory>

#include "window/ChartMenu.h"
#include "window/WindowFit.h"

namespace {

// The help window has no parent widget, so that it is a window of its own;
// this deletes it with the object it is made a child of.
class HelpOwner : public QObject {
 public:
  using QObject::QObject;

  HelpWindow& Window() {
    // The interface's language: Russian, the only one it has so far.
    if (window_ == nullptr) window_ = std::make_unique<HelpWindow>(QStringLiteral("ru"));
    return *window_;
  }

 private:
  std::unique_ptr<HelpWindow> window_;
};

// The size the guide is read at, in average characters and lines: its
// formulas and table rows each on a line, most of its text in sight.
constexpr int kReadingWidthInCharacters = 125;
constexpr int kReadingHeightInLines = 50;

}  // namespace

HelpWindow::HelpWindow(const QString& language) : browser_(new QTextBrowser(this)) {
  setWindowTitle(QString::fromUtf8("Справка"));
  // Closing the main window ends the program even while the guide is open.
  setAttribute(Qt::WA_QuitOnClose, false);
  browser_->setOpenLinks(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);

  auto* close = new QAction(this);
  close->setShortcut(Qt::Key_Escape);
  close->setShortcutContext(Qt::WindowShortcut);
  connect(close, &QAction::triggered, this, &QWidget::close);
  addAction(close);

  ShowGuide(language);
}

QString HelpWindow::GuideResource(const QString& language) {
  const QString own = QStringLiteral(":/help/help_%1.html").arg(language);
  return QFile::exists(own) ? own : QStringLiteral(":/help/help_ru.html");
}

void HelpWindow::ShowGuide(const QString& language) {
  QFile guide(GuideResource(language));
  if (!guide.open(QIODevice::ReadOnly))
    qFatal("bug in the program: its guide %s is missing from its resources",
           qPrintable(guide.fileName()));
  browser_->setHtml(QString::fromUtf8(guide.readAll()));
}

void HelpWindow::Open(const QWidget& near) {
  if (!placed_) FitToScreenOf(near);
  placed_ = true;
  show();
  raise();
  activateWindow();
}

void HelpWindow::FitToScreenOf(const QWidget& near) {
  const QRect available = near.screen()->availableGeometry();
  // The frame the window system will add is not known before the window is
  // shown; the main window's designed one is assumed.
  const QMargins frame = WindowFit::kDesignedFrame;
  const QFontMetrics metrics = browser_->fontMetrics();
  const QSize reading(metrics.averageCharWidth() * kReadingWidthInCharacters,
                      metrics.lineSpacing() * kReadingHeightInLines);
  const QSize outer = reading.grownBy(frame).boundedTo(available.size());
  resize(outer.shrunkBy(frame));
  const QSize room = available.size() - outer;
  move(available.left() + room.width() / 2, available.top() + room.height() / 2);
}

void HelpWindow::AddTo(ChartMenu& menu, QWidget& mainWindow) {
  auto* owner = new HelpOwner(&menu);
  menu.AddAction(QString::fromUtf8("Справка…"), Qt::Key_F1,
                 [owner, &mainWindow] { owner->Window().Open(mainWindow); });
}
