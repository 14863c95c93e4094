/*
 * Prepares the main form's input controls for the keyboard, for hints and for screen readers, and
 * leads the user back to a rejected field. The constructor does all the wiring once; FocusRejected
 * works later on the same form.
 */
#include "window/InputFeedback.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "experiment/ExperimentRun.h"
#include "window/Unit1.h"
#include "window/UserLocale.h"

InputFeedback::InputFeedback(TForm1& form) : QObject(&form), form_(form) {
  // Return goes through click(), which does nothing while Button1 is disabled, so the key obeys
  // the button's state.
  for (QLineEdit* edit : {form.Edit1, form.Edit2, form.Edit3})
    connect(edit, &QLineEdit::returnPressed, form.Button1, &QPushButton::click);
  // Outside a dialog a button answers Return only when it is an auto-default
  // one, and only while it has the focus.
  for (QPushButton* button : {form.Button1, form.Button2}) button->setAutoDefault(true);

  const QString separator = QString::fromStdString(LocaleDecimalSeparator());
  form.Edit1->setToolTip(QString::fromUtf8("Число шагов N: целое число от 1 до %1").arg(kMaxSteps));
  form.Edit2->setToolTip(QString::fromUtf8(
      "Кол-во итераций Ньютона K на шаг: целое число; при снятом «Окончание по условию» "
      "выполняется ровно K итераций"));
  // The separator is put in twice, alone and within the example: a comma gives "0,01".
  form.Edit3->setToolTip(
      QString::fromUtf8("Точность Eps: положительное число с десятичным разделителем «%1», "
                        "например «%2»")
          .arg(separator, "0" + separator + "01"));
  form.Edit1->setAccessibleName(QStringLiteral("N"));
  form.Edit2->setAccessibleName(QString::fromUtf8("Кол-во итераций"));
  form.Edit3->setAccessibleName(QStringLiteral("Eps"));

  const std::pair<QCheckBox*, const char*> names[] = {{form.CheckBox1, "Явный Y"},
                                                      {form.CheckBox2, "Явный Z"},
                                                      {form.CheckBox3, "Точный Y"},
                                                      {form.CheckBox4, "Точный Z"},
                                                      {form.CheckBox5, "Неявный Y"},
                                                      {form.CheckBox6, "Неявный Z"},
                                                      {form.CheckBox7, "Окончание по условию"}};
  for (const auto& [box, name] : names) box->setAccessibleName(QString::fromUtf8(name));
}

void InputFeedback::FocusRejected(EditField field) {
  // Indexed by the enum's value, so EditField must number its fields from 0 in this order.
  QLineEdit* const edits[] = {form_.Edit1, form_.Edit2, form_.Edit3};
  QLineEdit* edit = edits[static_cast<int>(field)];
  edit->setFocus(Qt::OtherFocusReason);
  // With the whole text selected, the next key typed replaces the rejected entry.
  edit->selectAll();
}
