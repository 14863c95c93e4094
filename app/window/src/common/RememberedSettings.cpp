#include "window/common/RememberedSettings.h"

#include <QDataStream>
#include <QGuiApplication>
#include <QLatin1String>
#include <QMetaType>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <optional>

#include "window/common/WindowFit.h"

namespace {

// Far beyond any screen, and near enough to 0 that no width, height or sum of
// two coordinates overflows.
constexpr int kFarthest = 1 << 24;

bool WithinReach(const QRect& r) {
  for (const int coordinate : {r.left(), r.top(), r.right(), r.bottom()})
    if (coordinate < -kFarthest || coordinate > kFarthest) return false;
  return true;
}

// The client rectangle that restoreGeometry() gives the window in its normal
// state, read from the format saveGeometry() writes (major versions 1 to 3);
// none when the bytes are not that format or end early.
std::optional<QRect> SavedNormalGeometry(const QByteArray& saved) {
  QDataStream in(saved);
  in.setVersion(QDataStream::Qt_4_0);
  constexpr quint32 kMagic = 0x1D9D0CB;
  quint32 magic = 0;
  quint16 major = 0;
  quint16 minor = 0;
  in >> magic >> major >> minor;
  if (magic != kMagic || major > 3) return std::nullopt;
  QRect frame;
  QRect normal;
  qint32 screen = 0;
  quint8 maximized = 0;
  quint8 fullScreen = 0;
  qint32 screenWidth = 0;
  QRect geometry;
  in >> frame >> normal >> screen >> maximized >> fullScreen;
  if (major > 1) in >> screenWidth;
  if (major > 2) in >> geometry;
  if (in.status() != QDataStream::Ok) return std::nullopt;
  // A maximized or full-screen window is given its normal geometry for when
  // it is restored; before version 3 every window is.
  return major > 2 && maximized == 0 && fullScreen == 0 ? geometry : normal;
}

// Whether the outer rectangle fits the available area of a screen and lies
// at least half on it, across and down.
bool MeetsAScreen(const QRect& outer) {
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect available = screen->availableGeometry();
    const QRect on = outer.intersected(available);
    if (outer.width() <= available.width() && outer.height() <= available.height() &&
        2 * on.width() >= outer.width() && 2 * on.height() >= outer.height())
      return true;
  }
  return false;
}

}  // namespace

bool RememberedChoice(const QSettings& settings, QAnyStringView key, bool byDefault) {
  const QVariant value = settings.value(key);
  // A bool written in this session; one read from the file is its text.
  if (value.typeId() == QMetaType::Bool) return value.toBool();
  if (value.typeId() == QMetaType::QString) {
    const QString text = value.toString();
    if (text == QLatin1String("true")) return true;
    if (text == QLatin1String("false")) return false;
  }
  return byDefault;
}

QString RememberedText(const QSettings& settings, QAnyStringView key) {
  const QVariant value = settings.value(key);
  if (value.typeId() == QMetaType::QString) return value.toString();
  if (value.typeId() == QMetaType::QStringList)
    return value.toStringList().join(QLatin1String(", "));
  return {};
}

bool RestoreRememberedGeometry(QWidget& window, const QByteArray& saved, QSize smallest) {
  const std::optional<QRect> client = SavedNormalGeometry(saved);
  if (!client || !WithinReach(*client) || !client->isValid()) return false;
  if (client->width() < smallest.width() || client->height() < smallest.height()) return false;
  if (!MeetsAScreen(client->marginsAdded(FrameOf(window)))) return false;
  // Qt's own checks last: a screen of another width, for one.
  return window.restoreGeometry(saved);
}
