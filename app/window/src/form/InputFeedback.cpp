/*
 * Helps the user fill in the form's fields: Return in a field starts a run, tooltips tell what
 * each field accepts, and accessible names tell the controls apart. The constructor sets all this
 * once, so the form's fields, buttons and designed boxes must exist by then.
 */
#include "window/form/InputFeedback.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "experiment/Curves.h"
#include "experiment/ExperimentRun.h"
#include "window/chart/CurveLook.h"
#include "window/common/UserLocale.h"
#include "window/form/FormControls.h"
#include "window/form/Unit1.h"

QString CurveBoxName(const CurveDescription& curve) {
  return CurveText(GroupCaptionOf(curve.method)) + ' ' + TextOf(NameOf(curve.component));
}

InputFeedback::InputFeedback(TForm1& form) : QObject(&form), form_(form) {
  for (const EditField field : kEditFields)
    connect(EditOf(form, field), &QLineEdit::returnPressed, form.Button1, &QPushButton::click);
  // Outside a dialog a button answers Return only when it is an auto-default
  // one, and only while it has the focus.
  for (QPushButton* button : {form.Button1, form.Button2}) button->setAutoDefault(true);

  // The example in the tooltip for Eps uses the separator of the user's numbers: with a comma it
  // reads "0,01".
  const QString separator = QString::fromStdString(LocaleDecimalSeparator());
  form.Edit1->setToolTip(tr("Число шагов N: целое число от 1 до %1").arg(kMaxSteps));
  form.Edit2->setToolTip(
      tr("Кол-во итераций Ньютона K на шаг: целое число; при снятом «Окончание по условию» "
         "выполняется ровно K итераций"));
  form.Edit3->setToolTip(tr("Точность Eps: положительное число с десятичным разделителем «%1», "
                            "например «%2»")
                             .arg(separator, "0" + separator + "01"));
  form.Edit1->setAccessibleName(QStringLiteral("N"));
  // The visible caption serves as the name, so the two agree in any language.
  form.Edit2->setAccessibleName(form.Label7->text());
  form.Edit3->setAccessibleName(QStringLiteral("Eps"));

  // Each curve's box by its group's caption and its unknown: "Явный Y".
  for (const CurveDescription& curve : kCurves)
    if (curve.method == nullptr || curve.method->controls)
      CheckBoxOf(form, curve.box)->setAccessibleName(CurveBoxName(curve));
  form.CheckBox7->setAccessibleName(form.CheckBox7->text());
}

// Selecting the whole text lets the next key typed replace the rejected value.
void InputFeedback::FocusRejected(EditField field) {
  QLineEdit* edit = EditOf(form_, field);
  edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
}
