#include "window/look/HelpWindow.h"

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QScreen>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <memory>

#include "experiment/InterfaceText.h"
#include "experiment/ProblemPresets.h"
#include "window/chart/ChartMenu.h"
#include "window/chart/ChartPresentation.h"
#include "window/common/WindowFit.h"

namespace {

// The help window has no parent widget, so that it is a window of its own;
// this makes it when it is first opened, deletes it with the object it is made
// a child of, closes it with the main window and names its menu item in the
// interface's language.
class HelpOwner : public QObject {
 public:
  HelpOwner(ChartMenu& menu, QWidget& mainWindow) : QObject(&menu), menu_(menu), main_(mainWindow) {
    item_ = menu.AddAction(
        ItemText(), Qt::Key_F1, [this] { Window().Open(main_); }, ChartMenu::Reach::EveryWindow);
    mainWindow.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &main_) return false;
    if (event->type() == QEvent::Close && window_ != nullptr) window_->close();
    if (event->type() == QEvent::LanguageChange) item_->setText(ItemText());
    // The main window's presentation begins or ends.
    if (event->type() == QEvent::DynamicPropertyChange && window_ != nullptr)
      window_->SetPresentation(PresentedScaleOf(main_) > 0);
    return false;
  }

 private:
  static QString ItemText() { return HelpWindow::tr("Справка…"); }

  HelpWindow& Window() {
    if (window_ == nullptr) {
      window_ = std::make_unique<HelpWindow>();
      menu_.ShareWith(*window_);
      window_->SetPresentation(PresentedScaleOf(main_) > 0);
    }
    return *window_;
  }

  ChartMenu& menu_;
  QWidget& main_;
  QAction* item_;
  std::unique_ptr<HelpWindow> window_;
};

// The size the guide is read at, in average characters and lines: its
// formulas and table rows each on a line, most of its text in sight.
constexpr int kReadingWidthInCharacters = 125;
constexpr int kReadingHeightInLines = 50;

// The guide written first, and in every language that has none of its own.
const QUrl kRussianGuide(QStringLiteral("qrc:/help/help_ru.html"));

// The resource file of a guide's address.
QString ResourceFile(const QUrl& guide) { return QLatin1Char(':') + guide.path(); }

// Where each guide lists the presets; the file holds it once.
const QString kPresetsPlace(QStringLiteral("<div class=\"presets\"></div>"));

// The presets as the guide lists them, in the interface's language: each one's
// title, key and number of steps, and its explanation.
QString PresetsList() {
  QString list;
  for (const ProblemPreset& preset : kProblemPresets) {
    const QString name = QString::fromStdString(InterfaceText("Problems", preset.name));
    const QString explanation =
        QString::fromStdString(InterfaceText("Problems", preset.explanation));
    //: A preset in the guide: its title, its key (the NAME of --problem) and its number of steps.
    const QString heading = HelpWindow::tr("%1 (ключ %2, N = %3 по умолчанию).")
                                .arg(QStringLiteral("<b>%1</b>").arg(name.toHtmlEscaped()),
                                     QStringLiteral("<code>%1</code>")
                                         .arg(QString::fromUtf8(preset.key).toHtmlEscaped()),
                                     QString::number(preset.defaultN));
    list += QStringLiteral("<p class=\"f\">%1 %2</p>\n").arg(heading, explanation.toHtmlEscaped());
  }
  return list;
}

// The text browser of the guide: reads a guide from the resources with the
// presets listed in place of its mark.
class GuideBrowser : public QTextBrowser {
 public:
  explicit GuideBrowser(QWidget* parent) : QTextBrowser(parent) {}

  QVariant loadResource(int type, const QUrl& name) override {
    if (type != QTextDocument::HtmlResource || name.scheme() != QLatin1String("qrc"))
      return QTextBrowser::loadResource(type, name);
    QFile file(ResourceFile(name));
    if (!file.open(QIODevice::ReadOnly))
      qFatal("bug in the program: its guide %s cannot be read from its resources",
             qPrintable(name.toString()));
    QString guide = QString::fromUtf8(file.readAll());
    if (guide.count(kPresetsPlace) != 1)
      qFatal("bug in the program: its guide %s has no single place for the presets",
             qPrintable(name.toString()));
    return guide.replace(kPresetsPlace, PresetsList());
  }
};

}  // namespace

HelpWindow::HelpWindow() : browser_(new GuideBrowser(this)) {
  browser_->setObjectName(QStringLiteral("browser"));  // as a test finds it
  // Closing the main window ends the program even while the guide is open.
  setAttribute(Qt::WA_QuitOnClose, false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);

  auto* close = new QAction(this);
  close->setShortcut(Qt::Key_Escape);
  close->setShortcutContext(Qt::WindowShortcut);
  connect(close, &QAction::triggered, this, &QWidget::close);
  addAction(close);

  ShowTexts();
}

QUrl HelpWindow::GuideSource() {
  //: The address of the guide in this language: qrc:/help/help_en.html in English.
  QUrl own(tr("qrc:/help/help_ru.html"));
  if (QFile::exists(ResourceFile(own))) return own;
  if (!QFile::exists(ResourceFile(kRussianGuide)))
    qFatal("bug in the program: its guide %s is missing from its resources",
           qPrintable(kRussianGuide.toString()));
  return kRussianGuide;
}

void HelpWindow::ShowTexts() {
  setWindowTitle(tr("Справка"));
  // The same guide again keeps the place the reader has scrolled to.
  if (browser_->source().adjusted(QUrl::RemoveFragment) != GuideSource())
    browser_->setSource(GuideSource());
}

void HelpWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) ShowTexts();
  QWidget::changeEvent(event);
}

void HelpWindow::Open(const QWidget& near) {
  if (!placed_) FitToScreenOf(near);
  placed_ = true;
  show();
  raise();
  activateWindow();
}

void HelpWindow::SetPresentation(bool on) {
  if (on == presents_) return;
  presents_ = on;
  const QScreen* shownOn = screen();
  const qreal scale = on && shownOn != nullptr ? ScreenPresentationScale(*shownOn) : 0;
  // The designed font is the one the window inherits.
  setFont(scale > 0 ? ScaledFont(QFont(), scale) : QFont());
  if (scale == 0) setAttribute(Qt::WA_SetFont, false);
  SetPresentedScale(*this, scale);
  if (!placed_) return;
  if (on) {
    unpresentedPlace_ = OuterRect(*this);
    FitToScreenOf(*this);
  } else if (!unpresentedPlace_.isEmpty()) {
    SetOuterRect(*this, unpresentedPlace_);
    unpresentedPlace_ = {};
  }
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

void HelpWindow::AddTo(ChartMenu& menu, QWidget& mainWindow) { new HelpOwner(menu, mainWindow); }
