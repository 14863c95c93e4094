#include "window/common/SaveDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QRegularExpression>
#include <algorithm>

#include "window/common/FileSaving.h"
#include "window/common/MessageBox.h"

namespace {

// "PNG (*.png)" -> "png"
QString SuffixOf(const QString& filter) {
  const QRegularExpressionMatch match = QRegularExpression(R"(\*\.(\w+))").match(filter);
  return match.hasMatch() ? match.captured(1) : QString();
}

// The files of a file dialog with their sizes and dates written by the
// locale of Qt's texts, the interface's language (TextsLocale), as their
// type names are: the model of the files writes them by the system's.
class FilesInTheInterfacesLanguage : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || files == nullptr) return QIdentityProxyModel::data(index, role);
    const QModelIndex file = mapToSource(index);
    switch (index.column()) {
      case kSizeColumn:
        if (files->isDir(file)) break;
        return QLocale().formattedDataSize(files->size(file));
      case kDateColumn:
        return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
      default:
        break;
    }
    return QIdentityProxyModel::data(index, role);
  }

 private:
  // QFileSystemModel's columns: name, size, type, date modified.
  static constexpr int kSizeColumn = 1;
  static constexpr int kDateColumn = 3;
};

// Where the last file went, in any window of the program.
QString& LastFolder() {
  static QString folder;
  return folder;
}

// Hands a widget placed in a dialog back to its owner before the dialog,
// which would delete it, goes.
class PlacedWidget {
 public:
  explicit PlacedWidget(QWidget* widget) : widget_(widget) {}
  ~PlacedWidget() {
    if (widget_ == nullptr) return;
    widget_->hide();
    widget_->setParent(nullptr);
  }
  PlacedWidget(const PlacedWidget&) = delete;
  PlacedWidget& operator=(const PlacedWidget&) = delete;

 private:
  QWidget* widget_;
};

// Places `extra` in the dialog's layout below its own fields; Qt's own file
// dialog lays them out in a grid.
void PlaceBelow(QFileDialog& dialog, QWidget& extra) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
    grid->addWidget(&extra, grid->rowCount(), 0, 1, grid->columnCount());
  } else if (dialog.layout() != nullptr) {
    dialog.layout()->addWidget(&extra);
  }
  extra.show();
}

}  // namespace

QString RunFileName(const QString& what, int N) { return QString("%1-N%2").arg(what).arg(N); }

QString AskSaveFileName(QWidget* parent, const QString& title, const QStringList& filters,
                        const QString& name, QWidget* extra) {
  QFileDialog dialog(parent, title, LastFolder());
  const PlacedWidget placed(extra);
  if (extra != nullptr) PlaceBelow(dialog, *extra);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters(filters);
  // The suffix may still change below, so the question whether to replace a
  // file is asked for the final name, here.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  // In Qt's own dialog; a desktop's has its own.
  dialog.setProxyModel(new FilesInTheInterfacesLanguage(&dialog));
  dialog.selectFile(name);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  QString path = dialog.selectedFiles().first();
  const QString suffix = QFileInfo(path).suffix();
  const bool known = std::any_of(filters.begin(), filters.end(), [&](const QString& filter) {
    return suffix.compare(SuffixOf(filter), Qt::CaseInsensitive) == 0;
  });
  if (!known) path += "." + SuffixOf(dialog.selectedNameFilter());
  LastFolder() = QFileInfo(path).absolutePath();
  if (QFileInfo(path).isFile()) {
    QMessageBox question(
        QMessageBox::Question, QCoreApplication::applicationName(),
        QCoreApplication::translate("SaveDialog", "Файл «%1» уже есть. Заменить его?")
            .arg(QDir::toNativeSeparators(path)),
        QMessageBox::Yes | QMessageBox::No, parent);
    question.setTextFormat(Qt::PlainText);
    question.setDefaultButton(QMessageBox::No);
    if (question.exec() != QMessageBox::Yes) return {};
  }
  return path;
}

bool SaveReportingFailure(QWidget* parent, const std::function<void()>& save) {
  try {
    save();
    return true;
  } catch (const FileWriteError& e) {
    ShowMessageBox(parent, SaveFailureMessage(e), QMessageBox::Critical);
    return false;
  }
}
