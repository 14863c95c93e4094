// Qt's own texts in the interface's language, once its translation is
// installed as the program installs it.

#include <QDialogButtonBox>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTranslator>
#include <QtTest/QtTest>
#include <memory>

#include "WindowTests.h"
#include "window/look/QtTranslation.h"

// Checks that the captions Qt gives its standard buttons and a line edit's context menu are
// Russian while the translator from InstallQtTranslation is installed. Qt Test runs init before
// each test function and cleanup after it, so the widgets are built under a fresh translator, held
// in the shared field between the two.
class QtTranslationTest : public QObject {
  Q_OBJECT

 private:
  QTranslator* translation = nullptr;

 private slots:
  void init() {
    translation = InstallQtTranslation();
    if (translation == nullptr)
      QSKIP(qPrintable("Qt's Russian translation qtbase_ru.qm is not in " +
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                       " (Debian package qt6-translations-l10n)"));
  }

  void cleanup() {
    if (translation == nullptr) return;
    QCoreApplication::removeTranslator(translation);
    delete translation;
    translation = nullptr;
  }

  void standardButtonsReadRussian() {
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QString("Отмена"));
    QCOMPARE(box.button(QDialogButtonBox::Save)->text(), QString("Сохранить"));
  }

  void aFieldsContextMenuReadsRussian() {
    QLineEdit edit("N");
    // The caller owns the menu this returns, hence the unique_ptr.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
      if (!action->isSeparator()) texts << action->text().section('\t', 0, 0);  // not the key
    qInfo("%s", qPrintable(texts.join(" | ")));
    // With no texts the loop below would pass having checked nothing.
    QVERIFY(!texts.isEmpty());
    for (const QString& text : texts) {
      // Three Latin letters in a row, as in "Paste", count as untranslated; one or two pass. A key
      // left on, as in "Ctrl+V", would fail here.
      QVERIFY2(!text.contains(QRegularExpression("[A-Za-z]{3}")), qPrintable(text));
      QVERIFY2(text.contains(QRegularExpression("[А-Яа-я]")), qPrintable(text));
    }
  }
};

QObject* NewQtTranslationTest() { return new QtTranslationTest; }

#include "QtTranslationTest.moc"
