<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>ChartAppearance</name>
    <message>
        <source>Различать линии</source>
        <translation>Distinguish lines</translation>
    </message>
    <message>
        <source>Точки сетки</source>
        <translation>Grid points</translation>
    </message>
</context>
<context>
    <name>ChartExplorer</name>
    <message>
        <source>Исходный масштаб</source>
        <translation>Original zoom</translation>
    </message>
</context>
<context>
    <name>ChartExport</name>
    <message>
        <source>Сохранить данные…</source>
        <translation>Save data…</translation>
    </message>
    <message>
        <source>Сохранить данные</source>
        <translation>Save data</translation>
    </message>
</context>
<context>
    <name>ChartMenu</name>
    <message>
        <source>Правый щелчок или клавиша меню — результаты (F2), погрешность (F3), сходимость (F4), итерации Ньютона (F5), фазовая плоскость (F6), масштаб, сохранение графика и данных, отчёт (Ctrl+R), справка (F1)</source>
        <translation>Right click or the menu key: results (F2), error (F3), convergence (F4), Newton iterations (F5), phase plane (F6), zoom, saving the chart and the data, report (Ctrl+R), help (F1)</translation>
    </message>
</context>
<context>
    <name>ChartPicture</name>
    <message>
        <source>Сохранить график…</source>
        <translation>Save chart…</translation>
    </message>
    <message>
        <source>Копировать график</source>
        <translation>Copy chart</translation>
    </message>
    <message>
        <source>Сохранить график</source>
        <translation>Save chart</translation>
    </message>
</context>
<context>
    <name>ConvergenceChart</name>
    <message>
        <source>%1; прервано: уровней %2 из %3</source>
        <translation>%1; cancelled: %2 of %3 levels</translation>
    </message>
    <message>
        <source>%1; уровней: %2</source>
        <translation>%1; levels: %2</translation>
    </message>
    <message>
        <source>Погрешность при t = 2 в зависимости от шага h</source>
        <translation>Error at t = 2 against the step h</translation>
    </message>
    <message>
        <source>наклон 1</source>
        <translation>slope 1</translation>
    </message>
    <message>
        <source>погрешность</source>
        <translation>error</translation>
    </message>
    <message>
        <source>наклон 2</source>
        <translation>slope 2</translation>
    </message>
    <message>
        <source>погрешность, %1</source>
        <translation>error, %1</translation>
    </message>
    <message>
        <source>оценка, %1</source>
        <translation>estimate, %1</translation>
    </message>
    <message>
        <source>уточнение, %1</source>
        <translation>correction, %1</translation>
    </message>
</context>
<context>
    <name>ConvergenceTable</name>
    <message>
        <source>Расчёт прерван: готово уровней %1 из %2 (N0 = %3).</source>
        <translation>Cancelled: %1 of %2 levels done (N0 = %3).</translation>
    </message>
    <message>
        <source>Уровней: %1 (N0 = %2, каждый следующий — 2N). Порядок = log2(E(N) / E(2N)) истинных погрешностей.</source>
        <translation>Levels: %1 (N0 = %2, each next one 2N). Order = log2(E(N) / E(2N)) of the true errors.</translation>
    </message>
    <message>
        <source>Оценка</source>
        <translation>Estimate</translation>
    </message>
    <message>
        <source>Истинная погрешность</source>
        <translation>True error</translation>
    </message>
    <message>
        <source>Порядок</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Погрешность уточнения</source>
        <translation>Error of the correction</translation>
    </message>
    <message>
        <source>Порядок уточнения</source>
        <translation>Order of the correction</translation>
    </message>
    <message>
        <source>Уровней: %1 (N0 = %2, каждый следующий — 2N). %3.</source>
        <translation>Levels: %1 (N0 = %2, each next one 2N). %3.</translation>
    </message>
</context>
<context>
    <name>ConvergenceView</name>
    <message>
        <source>&amp;Пересчитать</source>
        <translation>&amp;Recompute</translation>
    </message>
    <message>
        <source>&amp;Сохранить CSV…</source>
        <translation>&amp;Save CSV…</translation>
    </message>
    <message>
        <source>N первого уровня: целое от 1 до %1; уровней столько, чтобы проход с 2N шагами последнего был не длиннее %2 шагов</source>
        <translation>N of the first level: an integer from 1 to %1; as many levels as keep the last one&apos;s pass with 2N steps within %2 steps</translation>
    </message>
    <message>
        <source>Ошибка ввода: N0 — целое число от 1 до %1, а не «%2».</source>
        <translation>Input error: N0 is an integer from 1 to %1, not “%2”.</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Уровень %1 из %2: N = %3</source>
        <translation>Level %1 of %2: N = %3</translation>
    </message>
    <message>
        <source> «Пересчитать» вычислит исследование заново.</source>
        <translation> “Recompute” computes the study again.</translation>
    </message>
    <message>
        <source>Сохранить CSV</source>
        <translation>Save CSV</translation>
    </message>
    <message>
        <source>&amp;Уточнение Ричардсона</source>
        <translation>Richardson&apos;s &amp;correction</translation>
    </message>
    <message>
        <source>Погрешность и порядок уточнения Ричардсона 2·y(2N) − y(N) каждого уровня (второй порядок) и линия наклона 2 на графике</source>
        <translation>The error and order of Richardson&apos;s correction 2·y(2N) − y(N) at each level (second order), and a line of slope 2 on the chart</translation>
    </message>
</context>
<context>
    <name>Curves</name>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>Y точное</source>
        <translation>Y exact</translation>
    </message>
    <message>
        <source>Z точное</source>
        <translation>Z exact</translation>
    </message>
    <message>
        <source>Y неявное</source>
        <translation>Y implicit</translation>
    </message>
    <message>
        <source>Z неявное</source>
        <translation>Z implicit</translation>
    </message>
    <message>
        <source>Явный</source>
        <translation>Explicit</translation>
    </message>
    <message>
        <source>Точный</source>
        <translation>Exact</translation>
    </message>
    <message>
        <source>Неявный</source>
        <translation>Implicit</translation>
    </message>
    <message>
        <source>явный метод</source>
        <translation>explicit method</translation>
    </message>
    <message>
        <source>неявный метод</source>
        <translation>implicit method</translation>
    </message>
    <message>
        <source>явный</source>
        <translation>explicit</translation>
    </message>
    <message>
        <source>неявный</source>
        <translation>implicit</translation>
    </message>
    <message>
        <source>Метод Хойна</source>
        <translation>Heun</translation>
    </message>
    <message>
        <source>метод Хойна</source>
        <translation>Heun&apos;s method</translation>
    </message>
    <message>
        <source>Хойн</source>
        <translation>Heun</translation>
    </message>
    <message>
        <source>Y Хойн</source>
        <translation>Y Heun</translation>
    </message>
    <message>
        <source>Z Хойн</source>
        <translation>Z Heun</translation>
    </message>
    <message>
        <source>Метод трапеций</source>
        <translation>Trapezoid</translation>
    </message>
    <message>
        <source>метод трапеций</source>
        <translation>trapezoidal rule</translation>
    </message>
    <message>
        <source>трапеции</source>
        <translation>trapezoid</translation>
    </message>
    <message>
        <source>Y трапеции</source>
        <translation>Y trapezoid</translation>
    </message>
    <message>
        <source>Z трапеции</source>
        <translation>Z trapezoid</translation>
    </message>
    <message>
        <source>Явный метод</source>
        <translation>Explicit method</translation>
    </message>
    <message>
        <source>Неявный метод</source>
        <translation>Implicit method</translation>
    </message>
</context>
<context>
    <name>ErrorChart</name>
    <message>
        <source>Погрешность вдоль t: решение минус точное решение</source>
        <translation>Error along t: solution minus exact solution</translation>
    </message>
    <message>
        <source>погрешность</source>
        <translation>error</translation>
    </message>
    <message>
        <source>%1 %2 − %3</source>
        <comment>an error curve&apos;s name: Y явный − Y точное</comment>
        <translation>%1 %2 − %3</translation>
    </message>
</context>
<context>
    <name>ErrorText</name>
    <message>
        <source>Дробная часть в этих региональных настройках отделяется точкой: %1</source>
        <translation>This locale writes decimals with a point: %1</translation>
    </message>
    <message>
        <source>Дробная часть в этих региональных настройках отделяется запятой: %1</source>
        <translation>This locale writes decimals with a comma: %1</translation>
    </message>
    <message>
        <source>Дробная часть в этих региональных настройках отделяется знаком «%1»: %2</source>
        <translation>This locale writes decimals with &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>Недостаточно памяти для этого расчёта; попробуйте меньшее N</source>
        <translation>Not enough memory for this run; try a smaller N</translation>
    </message>
    <message>
        <source>Внутренняя ошибка (сбой в программе, а не в ваших данных): </source>
        <translation>Internal error (a fault in the program, not in your input): </translation>
    </message>
    <message>
        <source>исключение неизвестного типа</source>
        <translation>an exception of unknown type</translation>
    </message>
    <message>
        <source>данные не удалось записать</source>
        <translation>the data could not be written</translation>
    </message>
    <message>
        <source>неожиданный символ «%1» в позиции %2</source>
        <translation>unexpected character “%1” at position %2</translation>
    </message>
    <message>
        <source>выражение обрывается там, где ожидается число, имя или «(»</source>
        <translation>the expression ends where a number, a name or “(” is due</translation>
    </message>
    <message>
        <source>«%1» не может стоять в позиции %2</source>
        <translation>“%1” cannot stand at position %2</translation>
    </message>
    <message>
        <source>скобка «(» в позиции %1 не закрыта</source>
        <translation>the “(” at position %1 is not closed</translation>
    </message>
    <message>
        <source>неизвестное имя «%1» в позиции %2 (в точном решении возможны t и pi)</source>
        <translation>unknown name “%1” at position %2 (the exact solution may name t and pi)</translation>
    </message>
    <message>
        <source>неизвестное имя «%1» в позиции %2 (в y&apos; и z&apos; возможны t, y, z и pi)</source>
        <translation>unknown name “%1” at position %2 (y&apos; and z&apos; may name t, y, z and pi)</translation>
    </message>
    <message>
        <source>неизвестная функция «%1» в позиции %2 (функции: sqrt, exp, log, sin, cos, tan, atan, abs, sinh, cosh, tanh, asin, acos)</source>
        <translation>unknown function “%1” at position %2 (the functions are sqrt, exp, log, sin, cos, tan, atan, abs, sinh, cosh, tanh, asin, acos)</translation>
    </message>
    <message>
        <source>«%1» в позиции %2 — не функция</source>
        <translation>“%1” at position %2 is not a function</translation>
    </message>
    <message>
        <source>функция «%1» в позиции %2 принимает один аргумент</source>
        <translation>the function “%1” at position %2 takes one argument</translation>
    </message>
    <message>
        <source>«%1» в позиции %2: в выражениях дробная часть отделяется точкой</source>
        <translation>“%1” at position %2: expressions write decimals with a point</translation>
    </message>
    <message>
        <source>число «%1» в позиции %2 не читается</source>
        <translation>the number “%1” at position %2 does not read</translation>
    </message>
    <message>
        <source>выражение пусто</source>
        <translation>the expression is empty</translation>
    </message>
    <message>
        <source>«%1» — не число (дробная часть отделяется точкой)</source>
        <translation>“%1” is not a number (decimals are written with a point)</translation>
    </message>
    <message>
        <source>число «%1» слишком велико</source>
        <translation>the number “%1” is too large</translation>
    </message>
    <message>
        <source>t1 должно быть больше t0</source>
        <translation>t1 must be greater than t0</translation>
    </message>
    <message>
        <source>отрезок от t0 до t1 слишком длинный</source>
        <translation>the interval from t0 to t1 is too long</translation>
    </message>
    <message>
        <source>точное решение задают оба выражения, y и z, или ни одно</source>
        <translation>the exact solution needs both y and z, or neither</translation>
    </message>
    <message>
        <source>строка %1: текст не в кодировке UTF-8</source>
        <translation>line %1: not UTF-8 text</translation>
    </message>
    <message>
        <source>строка %1: нет знака «=» (строка имеет вид ключ = значение)</source>
        <translation>line %1: no “=” (each line is key = value)</translation>
    </message>
    <message>
        <source>строка %1: неизвестный ключ «%2» (ключи: name, y&apos;, z&apos;, t0, t1, y0, z0, y, z)</source>
        <translation>line %1: unknown key “%2” (the keys are name, y&apos;, z&apos;, t0, t1, y0, z0, y, z)</translation>
    </message>
    <message>
        <source>строка %1: ключ «%2» задан повторно</source>
        <translation>line %1: the key “%2” is given a second time</translation>
    </message>
    <message>
        <source>ни одна строка не задаёт %1</source>
        <translation>no line gives %1</translation>
    </message>
    <message>
        <source>строка %1: %2 без %3 (точное решение задают оба выражения или ни одно)</source>
        <translation>line %1: %2 without %3 (the exact solution needs both, or neither)</translation>
    </message>
    <message>
        <source>точное решение не удаётся проверить при t = %1: %2</source>
        <translation>the exact solution cannot be checked at t = %1: %2</translation>
    </message>
    <message>
        <source>точное решение не начинается с начального значения: |y(t0) − y0| = %1</source>
        <translation>the exact solution does not start at the initial value: |y(t0) − y0| = %1</translation>
    </message>
    <message>
        <source>точное решение не начинается с начального значения: |z(t0) − z0| = %1</source>
        <translation>the exact solution does not start at the initial value: |z(t0) − z0| = %1</translation>
    </message>
    <message>
        <source>точное решение не удовлетворяет уравнению y&apos; = f: при t = %1 |y&apos;(t) − f| = %2</source>
        <translation>the exact solution does not satisfy y&apos; = f: at t = %1, |y&apos;(t) − f| = %2</translation>
    </message>
    <message>
        <source>точное решение не удовлетворяет уравнению z&apos; = g: при t = %1 |z&apos;(t) − g| = %2</source>
        <translation>the exact solution does not satisfy z&apos; = g: at t = %1, |z&apos;(t) − g| = %2</translation>
    </message>
    <message>
        <source>У задачи нет точного решения: истинные погрешности не вычисляются</source>
        <translation>The problem has no exact solution: no true errors are computed</translation>
    </message>
    <message>
        <source>строка %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>%1: %2 на шаге %3, t = %4; его значения дальше не вычислены</source>
        <translation>%1: %2 at step %3, t = %4; no values after it</translation>
    </message>
    <message>
        <source>%1 неустойчив: с t = %2 его значения вышли за разумные пределы</source>
        <translation>%1 is unstable: its values leave any sensible range from t = %2</translation>
    </message>
</context>
<context>
    <name>FileSaving</name>
    <message>
        <source>Не удалось сохранить «%1»: %2</source>
        <translation>Could not save “%1”: %2</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Справка…</source>
        <translation>Help…</translation>
    </message>
    <message>
        <source>qrc:/help/help_ru.html</source>
        <extracomment>The address of the guide in this language: qrc:/help/help_en.html in English.</extracomment>
        <translation>qrc:/help/help_en.html</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>%1 (ключ %2, N = %3 по умолчанию).</source>
        <extracomment>A preset in the guide: its title, its key (the NAME of --problem) and its number of steps.</extracomment>
        <translation>%1 (key %2, default N = %3).</translation>
    </message>
</context>
<context>
    <name>InputFeedback</name>
    <message>
        <source>Число шагов N: целое число от 1 до %1</source>
        <translation>Number of steps N: an integer from 1 to %1</translation>
    </message>
    <message>
        <source>Кол-во итераций Ньютона K на шаг: целое число; при снятом «Окончание по условию» выполняется ровно K итераций</source>
        <translation>Newton iterations K per step: an integer; with “Stop at tolerance” unchecked exactly K iterations are performed</translation>
    </message>
    <message>
        <source>Точность Eps: положительное число с десятичным разделителем «%1», например «%2»</source>
        <translation>Tolerance Eps: a positive number with the decimal separator “%1”, such as “%2”</translation>
    </message>
</context>
<context>
    <name>LabReport</name>
    <message>
        <source>Задача</source>
        <translation>Problem</translation>
    </message>
    <message>
        <source>Исходные данные</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>Результаты</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Графики решений</source>
        <translation>Charts of the solutions</translation>
    </message>
    <message>
        <source>Погрешность</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Сходимость</source>
        <translation>Convergence</translation>
    </message>
    <message>
        <source>Итерации Ньютона</source>
        <translation>Newton iterations</translation>
    </message>
    <message>
        <source>Система двух обыкновенных дифференциальных уравнений первого порядка на отрезке 1 ≤ t ≤ 2:</source>
        <translation>A system of two first-order ordinary differential equations on the interval 1 ≤ t ≤ 2:</translation>
    </message>
    <message>
        <source>начальные значения: y(1) = %1, z(1) = %2. Точное решение:</source>
        <translation>initial values: y(1) = %1, z(1) = %2. The exact solution:</translation>
    </message>
    <message>
        <source>Задача решается явным методом Эйлера и неявным методом Эйлера, уравнения каждого шага которого решаются методом Ньютона; оба решения сравниваются с точным на той же сетке. Погрешность каждого метода при t = 2 оценивается по расчётам с N и 2N шагами: большее из расхождений Y и Z.</source>
        <translation>The problem is solved by the explicit Euler method and by the implicit Euler method, whose equations of each step are solved by Newton&apos;s method; both solutions are compared with the exact one on the same grid. Each method&apos;s error at t = 2 is estimated from the runs with N and 2N steps: the larger of the differences of Y and Z.</translation>
    </message>
    <message>
        <source>На каждом шаге неявного метода итерации Ньютона продолжаются, пока изменение приближения больше Eps (не более %1 итераций).</source>
        <translation>At each step of the implicit method Newton&apos;s iterations go on while the change of the iterate is greater than Eps (at most %1 iterations).</translation>
    </message>
    <message>
        <source>На каждом шаге неявного метода выполняется K итераций Ньютона.</source>
        <translation>Each step of the implicit method performs K Newton iterations.</translation>
    </message>
    <message>
        <source>Шаг h = 1 / N = %1, сетка t = 1, 1 + h, …, 2. %2</source>
        <translation>Step h = 1 / N = %1, grid t = 1, 1 + h, …, 2. %2</translation>
    </message>
    <message>
        <source>Дата: %1</source>
        <translation>Date: %1</translation>
    </message>
    <message>
        <source>Что показывает окно</source>
        <translation>What the window shows</translation>
    </message>
    <message>
        <source>Текст</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Кол-во итераций после расчёта</source>
        <translation>Iterations after the run</translation>
    </message>
    <message>
        <source>Сообщение 1: Y(2) явного метода, %1</source>
        <translation>Message 1: Y(2) of the explicit method, %1</translation>
    </message>
    <message>
        <source>Сообщение 2: Z(2) явного метода, %1</source>
        <translation>Message 2: Z(2) of the explicit method, %1</translation>
    </message>
    <message>
        <source>Сообщение 3: Y(2) явного метода, %1</source>
        <translation>Message 3: Y(2) of the explicit method, %1</translation>
    </message>
    <message>
        <source>Сообщение 4: Z(2) явного метода, %1</source>
        <translation>Message 4: Z(2) of the explicit method, %1</translation>
    </message>
    <message>
        <source>Сообщение 5</source>
        <translation>Message 5</translation>
    </message>
    <message>
        <source>Что окно показало после расчёта: поле «Кол-во итераций», четыре сообщения и подписи под группами «Явный» и «Неявный».</source>
        <translation>What the window showed after the run: the field “Iterations”, four messages and the captions under the groups “Explicit” and “Implicit”.</translation>
    </message>
    <message>
        <source>Явный и неявный методы Эйлера: отчёт о расчёте</source>
        <translation>Explicit and implicit Euler methods: report of a run</translation>
    </message>
    <message>
        <source>Решения Y и Z явным, неявным методом и точное; %1</source>
        <translation>The solutions Y and Z by the explicit and the implicit method and the exact one; %1</translation>
    </message>
    <message>
        <source>Погрешность в каждой точке сетки с N шагами: решение минус точное решение, для Y и Z каждого метода.</source>
        <translation>The error at each point of the grid with N steps: the solution minus the exact solution, for Y and Z of each method.</translation>
    </message>
    <message>
        <source>Погрешность вдоль t; %1</source>
        <translation>Error along t; %1</translation>
    </message>
    <message>
        <source>Погрешность при t = 2 в зависимости от шага h, оси логарифмические</source>
        <translation>Error at t = 2 against the step h, logarithmic axes</translation>
    </message>
    <message>
        <source>Таблица результатов: значения при t = 2, точные значения, погрешности, уточнение Ричардсона 2·y(2N) − y(N) с его погрешностью и итерации Ньютона.</source>
        <translation>The table of results: the values at t = 2, the exact values, the errors, Richardson&apos;s correction 2·y(2N) − y(N) with its error, and Newton&apos;s iterations.</translation>
    </message>
    <message>
        <source>Тот же расчёт с N0 = %1, 2N0, 4N0, … шагами: оценка погрешности и истинная погрешность при t = 2 (большее из |Y − y(2)| и |Z − z(2)|) на каждом уровне, и та же погрешность уточнения Ричардсона 2·y(2N) − y(N) расчётов уровня с N и 2N шагами, второго порядка. %2</source>
        <translation>The same run with N0 = %1, 2N0, 4N0, … steps: the error estimate and the true error at t = 2 (the larger of |Y − y(2)| and |Z − z(2)|) at each level, and the same error of Richardson&apos;s correction 2·y(2N) − y(N) of the level&apos;s runs with N and 2N steps, of second order. %2</translation>
    </message>
    <message>
        <source>Приближения:</source>
        <translation>Iterates:</translation>
    </message>
    <message>
        <source>Изменения и остановка:</source>
        <translation>Changes and stop:</translation>
    </message>
    <message>
        <source>Сравнение</source>
        <translation>Comparison</translation>
    </message>
    <message>
        <source>Закреплённые расчёты и последний: значения при t = 2 и истинная погрешность (большее из |Y − y(2)| и |Z − z(2)|). Погрешность методов первого порядка убывает примерно пропорционально шагу h = 1 / N: при вдвое большем N она примерно вдвое меньше.</source>
        <translation>The pinned runs and the last one: the values at t = 2 and the true error (the larger of |Y − y(2)| and |Z − z(2)|). The error of first-order methods falls about in proportion to the step h = 1 / N: with twice the N it is about half as large.</translation>
    </message>
    <message>
        <source>Студент</source>
        <translation>Student</translation>
    </message>
    <message>
        <source>Группа</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Вариант</source>
        <translation>Variant</translation>
    </message>
    <message>
        <source>Преподаватель</source>
        <translation>Teacher</translation>
    </message>
    <message>
        <source>Подпись «%1»: оценка погрешности</source>
        <translation>Caption “%1”: error estimate</translation>
    </message>
    <message>
        <source>Задача «%1»: система двух обыкновенных дифференциальных уравнений первого порядка на отрезке %2 ≤ t ≤ %3:</source>
        <translation>Problem “%1”: a system of two first-order ordinary differential equations on the interval %2 ≤ t ≤ %3:</translation>
    </message>
    <message>
        <source>начальные значения: y(%1) = %2, z(%1) = %3.</source>
        <translation>initial values: y(%1) = %2, z(%1) = %3.</translation>
    </message>
    <message>
        <source>Точное решение:</source>
        <translation>Exact solution:</translation>
    </message>
    <message>
        <source>Задача решается явным методом Эйлера и неявным методом Эйлера, уравнения каждого шага которого решаются методом Ньютона с точной матрицей Якоби. Погрешность каждого метода при t = %1 оценивается по расчётам с N и 2N шагами: большее из расхождений Y и Z.</source>
        <translation>The problem is solved by the explicit Euler method and by the implicit Euler method, the equations of each of whose steps are solved by Newton&apos;s method with the exact Jacobian. The error of each method at t = %1 is estimated from the runs with N and 2N steps: the larger of the differences of Y and Z.</translation>
    </message>
    <message>
        <source>Шаг h = (t1 − t0) / N = %1, сетка t = %2, %2 + h, …, %3. %4</source>
        <translation>Step h = (t1 − t0) / N = %1, grid t = %2, %2 + h, …, %3. %4</translation>
    </message>
</context>
<context>
    <name>LabReportDocument</name>
    <message>
        <source>стр. %1 из %2</source>
        <translation>page %1 of %2</translation>
    </message>
</context>
<context>
    <name>LabReportMenu</name>
    <message>
        <source>Отчёт…</source>
        <translation>Report…</translation>
    </message>
    <message>
        <source>Печать…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Сохранить отчёт</source>
        <translation>Save report</translation>
    </message>
    <message>
        <source>Отчёт</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Печать отчёта</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Не удалось напечатать отчёт: принтер «%1» не принимает его</source>
        <translation>Could not print the report: the printer “%1” does not accept it</translation>
    </message>
</context>
<context>
    <name>LabReportTitleFields</name>
    <message>
        <source>Титульный лист</source>
        <translation>Title block</translation>
    </message>
    <message>
        <source>Для первой страницы отчёта, по желанию:</source>
        <translation>For the first page of the report, if you wish:</translation>
    </message>
</context>
<context>
    <name>LanguageMenu</name>
    <message>
        <source>Интерфейс будет на английском языке со следующего запуска программы.</source>
        <translation>The interface will be in English from the program&apos;s next start.</translation>
    </message>
    <message>
        <source>Интерфейс будет на русском языке со следующего запуска программы.</source>
        <translation>The interface will be in Russian from the program&apos;s next start.</translation>
    </message>
    <message>
        <source>Язык: русский</source>
        <translation>Language: русский</translation>
    </message>
    <message>
        <source>Язык: English</source>
        <translation>Language: English</translation>
    </message>
</context>
<context>
    <name>MethodsMenu</name>
    <message>
        <source>Методы</source>
        <translation>Methods</translation>
    </message>
</context>
<context>
    <name>NewtonChangeChart</name>
    <message>
        <source>изменение</source>
        <translation>change</translation>
    </message>
    <message>
        <source>итерация</source>
        <translation>iteration</translation>
    </message>
    <message>
        <source>Выберите строку в таблице: здесь появятся изменения её шага по итерациям</source>
        <translation>Choose a row of the table: the changes of its step by iteration appear here</translation>
    </message>
    <message>
        <source>Шаг %1: ни одного ненулевого изменения, показывать нечего</source>
        <translation>Step %1: no change other than zero, nothing to show</translation>
    </message>
    <message>
        <source>Шаг %1: изменение по итерациям</source>
        <translation>Step %1: the change by iteration</translation>
    </message>
</context>
<context>
    <name>NewtonTraceTable</name>
    <message>
        <source>K ≤ 0: итераций нет</source>
        <translation>K ≤ 0: no iterations</translation>
    </message>
    <message>
        <source>K = %1 итераций, показаны первые %2</source>
        <translation>K = %1 iterations, the first %2 shown</translation>
    </message>
    <message>
        <source>K = %1 итераций</source>
        <translation>K = %1 iterations</translation>
    </message>
    <message>
        <source>начальное изменение %1 ≤ Eps: итераций нет</source>
        <translation>initial change %1 ≤ Eps: no iterations</translation>
    </message>
    <message>
        <source>изменение ≤ Eps = %1</source>
        <translation>change ≤ Eps = %1</translation>
    </message>
    <message>
        <source>предел %1 итераций, изменение &gt; Eps = %2</source>
        <translation>limit of %1 iterations, change &gt; Eps = %2</translation>
    </message>
    <message>
        <source>Шаг</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>t конца шага</source>
        <translation>t at the step&apos;s end</translation>
    </message>
    <message>
        <source>Итерация</source>
        <translation>Iteration</translation>
    </message>
    <message>
        <source>Изменение</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Остановка</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source> Показаны первые %1 шагов из %2.</source>
        <translation> The first %1 steps of %2 are shown.</translation>
    </message>
    <message>
        <source>Изменение(k) /
изменение(k − 1)²</source>
        <translation>Change(k) /
change(k − 1)²</translation>
    </message>
    <message>
        <source>Шаг s ведёт от t(s − 1) к t(s). Итерация 0 — приближение, с которого метод Ньютона начинает шаг (результат предыдущего шага); изменение — большее из |ΔY| и |ΔZ|. Изменение, делённое на квадрат предыдущего, при квадратичной сходимости метода Ньютона держится около постоянной, пока изменения больше погрешности округления.</source>
        <translation>Step s leads from t(s − 1) to t(s). Iteration 0 is the iterate Newton&apos;s method starts the step from (the previous step&apos;s result); the change is the larger of |ΔY| and |ΔZ|. The change divided by the square of the previous one stays near a constant while Newton&apos;s method converges quadratically, as long as the changes are larger than the rounding error.</translation>
    </message>
    <message>
        <source>Каждый шаг закончился после одной итерации: уменьшите Eps (например, 1E-15) или N, чтобы увидеть квадратичную сходимость.</source>
        <translation>Every step ended after one iteration: make Eps (such as 1E-15) or N smaller to see the quadratic convergence.</translation>
    </message>
    <message>
        <source>Каждый шаг закончился после одной итерации (K = 1): увеличьте K, чтобы увидеть квадратичную сходимость.</source>
        <translation>Every step ended after one iteration (K = 1): make K larger to see the quadratic convergence.</translation>
    </message>
</context>
<context>
    <name>NewtonTraceView</name>
    <message>
        <source>Изменение на итерации %1 равно 0 и не показано: на логарифмической оси нет места для нуля.</source>
        <translation>The change at iteration %1 is 0 and not drawn: a logarithmic axis has no place for zero.</translation>
    </message>
    <message>
        <source>Изменения на итерациях %1–%2 равны 0 и не показаны: на логарифмической оси нет места для нуля.</source>
        <translation>The changes at iterations %1–%2 are 0 and not drawn: a logarithmic axis has no place for zero.</translation>
    </message>
</context>
<context>
    <name>PhasePlaneChart</name>
    <message>
        <source>Фазовая плоскость: Z в зависимости от Y</source>
        <translation>Phase plane: Z against Y</translation>
    </message>
</context>
<context>
    <name>PinnedCurves</name>
    <message>
        <source>Закрепить расчёт</source>
        <translation>Pin the run</translation>
    </message>
    <message>
        <source>Убрать закреплённые</source>
        <translation>Remove the pinned runs</translation>
    </message>
</context>
<context>
    <name>PinnedRuns</name>
    <message>
        <source>Расчёт</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Окончание итераций</source>
        <translation>Iterations stop</translation>
    </message>
    <message>
        <source>Истинная погрешность</source>
        <translation>True error</translation>
    </message>
    <message>
        <source>закреплённый</source>
        <translation>pinned</translation>
    </message>
    <message>
        <source>последний</source>
        <translation>last</translation>
    </message>
</context>
<context>
    <name>PresentationMode</name>
    <message>
        <source>Режим презентации</source>
        <translation>Presentation mode</translation>
    </message>
</context>
<context>
    <name>ProblemDialog</name>
    <message>
        <source>Сохранить…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Задача</source>
        <translation>Problem</translation>
    </message>
    <message>
        <source>Готовые задачи</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>точное y(t) =</source>
        <translation>exact y(t) =</translation>
    </message>
    <message>
        <source>точное z(t) =</source>
        <translation>exact z(t) =</translation>
    </message>
    <message>
        <source>Название</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Выражения: числа с точкой, t, y, z, pi, + − * / ^, скобки, sqrt exp log sin cos tan atan abs sinh cosh tanh asin acos. Точное решение — функции t, оба или ни одного.</source>
        <translation>Expressions: numbers with a point, t, y, z, pi, + − * / ^, parentheses, sqrt exp log sin cos tan atan abs sinh cosh tanh asin acos. The exact solution: functions of t, both or neither.</translation>
    </message>
    <message>
        <source>Открыть…</source>
        <translation>Open…</translation>
    </message>
    <message>
        <source>Без точного решения: истинные погрешности (F2, F3, F4) не показываются, оценки по половинному шагу — да.</source>
        <translation>Without an exact solution: the true errors (F2, F3, F4) are not shown, the estimates by halving the step are.</translation>
    </message>
    <message>
        <source>Открыть задачу</source>
        <translation>Open a problem</translation>
    </message>
    <message>
        <source>Задача (%1)</source>
        <translation>Problem (%1)</translation>
    </message>
    <message>
        <source>Не удалось открыть «%1»: %2</source>
        <translation>Could not open “%1”: %2</translation>
    </message>
    <message>
        <source>«%1»: %2</source>
        <translation>“%1”: %2</translation>
    </message>
    <message>
        <source>Сохранить задачу</source>
        <translation>Save the problem</translation>
    </message>
    <message>
        <source>своя задача</source>
        <translation>own problem</translation>
    </message>
    <message>
        <source>Графики: %1</source>
        <translation>Charts: %1</translation>
    </message>
</context>
<context>
    <name>ProblemMenu</name>
    <message>
        <source>Задача…</source>
        <translation>Problem…</translation>
    </message>
</context>
<context>
    <name>Problems</name>
    <message>
        <source>Задание</source>
        <translation>The exercise</translation>
    </message>
    <message>
        <source>Задание практикума: нелинейная система y&apos; = z/t, z&apos; = z·(2z + y − 1)/((y − 1)·t) на отрезке [1, 2] с начальными значениями y(1) = 0,5, z(1) = 0,25 и точным решением y = t/(t + 1), z = t/(t + 1)². Система не жёсткая, и явный и неявный методы Эйлера ведут себя здесь похоже: погрешность обоих первого порядка, при удвоении N она уменьшается примерно вдвое, а метод Ньютона на каждом шаге неявного метода сходится за одну-две итерации. Формулы задания вычисляются программой так же, как всегда, до последней цифры.</source>
        <translation>The exercise of the course: the nonlinear system y&apos; = z/t, z&apos; = z·(2z + y − 1)/((y − 1)·t) on [1, 2] with the initial values y(1) = 0.5, z(1) = 0.25 and the exact solution y = t/(t + 1), z = t/(t + 1)². The system is not stiff, and the explicit and the implicit Euler method behave alike here: the error of both is of first order, about halved when N is doubled, and Newton&apos;s method converges in one or two iterations at each step of the implicit method. The program computes the exercise&apos;s formulas as it always has, to the last digit.</translation>
    </message>
    <message>
        <source>Жёсткая система</source>
        <translation>A stiff system</translation>
    </message>
    <message>
        <source>Осциллятор</source>
        <translation>The oscillator</translation>
    </message>
    <message>
        <source>Гармонический осциллятор y&apos; = z, z&apos; = −y на [0, 20] (чуть больше трёх периодов), y(0) = 1, z(0) = 0, точное решение y = cos t, z = −sin t: на фазовой плоскости (Z от Y) это окружность радиуса 1, по которой решение обходит, сохраняя y² + z². Явный метод на каждом шаге увеличивает радиус в √(1 + h²) раз, и его кривая раскручивается наружу; неявный во столько же раз уменьшает радиус, и его кривая закручивается внутрь. При N = 200 (h = 0,1) к t = 20 радиус явного решения вырастает примерно в e ≈ 2,7 раза, а неявного во столько же раз уменьшается. Ни один из двух методов не сохраняет y² + z²; погрешность убывает с ростом N, но лишь как h.</source>
        <translation>The harmonic oscillator y&apos; = z, z&apos; = −y on [0, 20] (a little over three periods), y(0) = 1, z(0) = 0, with the exact solution y = cos t, z = −sin t: in the phase plane (Z against Y) a circle of radius 1, which the solution goes round keeping y² + z². The explicit method enlarges the radius by √(1 + h²) at each step, and its curve spirals outward; the implicit one shrinks it as much, and its curve spirals inward. At N = 200 (h = 0.1) the radius of the explicit solution has grown about e ≈ 2.7 times by t = 20, and that of the implicit one has shrunk as much. Neither method keeps y² + z²; the error falls as N grows, but only like h.</translation>
    </message>
    <message>
        <source>Предельный цикл</source>
        <translation>A limit cycle</translation>
    </message>
    <message>
        <source>Нелинейная система y&apos; = z − y·(y² + z² − 1), z&apos; = −y − z·(y² + z² − 1) на [0, 10], y(0) = 2, z(0) = 0. В полярных координатах r&apos; = −r·(r² − 1), а угол убывает с единичной скоростью: каждое решение, кроме нулевого, навивается на окружность r = 1, предельный цикл. Точное решение y = r·cos t, z = −r·sin t, r = 1/√(1 − 0,75·e^−2t). Уравнения неявного шага здесь кубические, и метод Ньютона при N = 20 (h = 0,5) делает на каждом шаге 3–4 итерации при Eps = 0,01 и 5 при Eps = 10⁻⁶, против одной-двух в линейных задачах; F5 показывает, как быстро убывают его поправки. При N = 10 явный метод уходит в бесконечность, уже при N = 20 он доходит до конца.</source>
        <translation>The nonlinear system y&apos; = z − y·(y² + z² − 1), z&apos; = −y − z·(y² + z² − 1) on [0, 10], y(0) = 2, z(0) = 0. In polar coordinates r&apos; = −r·(r² − 1), and the angle decreases at unit speed: every solution but zero winds onto the circle r = 1, a limit cycle. The exact solution is y = r·cos t, z = −r·sin t, r = 1/√(1 − 0.75·e^−2t). The equations of the implicit step are cubic here, and at N = 20 (h = 0.5) Newton&apos;s method takes 3–4 iterations at each step with Eps = 0.01 and 5 with Eps = 10⁻⁶, against one or two in the linear problems; F5 shows how fast its corrections shrink. At N = 10 the explicit method runs off to infinity; at N = 20 already it reaches the end.</translation>
    </message>
    <message>
        <source>Жёсткая линейная система y&apos; = z, z&apos; = −1000·y − 1001·z на [0, 1], y(0) = 1, z(0) = 0. Собственные значения её матрицы λ = −1 и λ = −1000, и точное решение y = (1000·e^−t − e^−1000t)/999 складывается из медленной части и быстрой, которая затухает уже к t ≈ 0,005. Явный метод умножает каждую часть на каждом шаге на 1 + hλ, h = 1/N, и устойчив, лишь пока |1 + hλ| ≤ 1: для λ = −1 это h ≤ 2, то есть любое N, а для λ = −1000 — h ≤ 2/1000, то есть N ≥ 500. При N = 500 быстрая часть не растёт и не убывает, лишь меняет знак на каждом шаге; с N = 501 она затухает; при N &lt; 500 она растёт в |1 − 1000/N| раз за шаг (при N = 100 — в 9 раз), и решение уходит в бесконечность, тем позже, чем ближе N к 500. Неявный метод умножает её на 1/(1 + 1000h) &lt; 1 и устойчив при любом N: уже при N = 100 его погрешность при t = 1 меньше 0,01. Ради этого на каждом шаге и решают систему уравнений методом Ньютона; здесь она линейна, и хватает одной итерации. Метод трапеций (в меню «Методы») умножает быструю часть на (1 − 500h)/(1 + 500h): по модулю это меньше 1 при любом N, и решение остаётся ограниченным, но при N &lt; 500 множитель отрицателен (при N = 100 — −2/3, при N = 20 — −0,92), и быстрая часть звенит, меняя знак на каждом шаге, там, где неявный метод Эйлера её гасит.</source>
        <translation>A stiff linear system y&apos; = z, z&apos; = −1000·y − 1001·z on [0, 1], y(0) = 1, z(0) = 0. The eigenvalues of its matrix are λ = −1 and λ = −1000, and the exact solution y = (1000·e^−t − e^−1000t)/999 is the sum of a slow part and a fast one that has died out by t ≈ 0.005. The explicit method multiplies each part by 1 + hλ at each step, h = 1/N, and is stable only while |1 + hλ| ≤ 1: for λ = −1 that is h ≤ 2, any N, for λ = −1000 it is h ≤ 2/1000, that is N ≥ 500. At N = 500 the fast part neither grows nor decays, it only changes its sign at each step; from N = 501 on it decays; below N = 500 it grows by |1 − 1000/N| at each step (9 times at N = 100), and the solution runs off to infinity, the later the closer N is to 500. The implicit method multiplies it by 1/(1 + 1000h) &lt; 1 and is stable at every N: already at N = 100 its error at t = 1 is below 0.01. This is what solving a system of equations by Newton&apos;s method at every step is paid for; here the system is linear, and one iteration suffices. The trapezoidal rule (under “Methods”) multiplies the fast part by (1 − 500h)/(1 + 500h): below 1 in size at every N, so the solution stays bounded, but for N &lt; 500 the factor is negative (−2/3 at N = 100, −0.92 at N = 20), and the fast part rings, changing its sign at every step, where the implicit Euler method damps it.</translation>
    </message>
</context>
<context>
    <name>ResultsTable</name>
    <message>
        <source>Точное y(2)</source>
        <translation>Exact y(2)</translation>
    </message>
    <message>
        <source>Точное z(2)</source>
        <translation>Exact z(2)</translation>
    </message>
    <message>
        <source>Истинная погрешность, %1</source>
        <translation>True error, %1</translation>
    </message>
    <message>
        <source>Оценка погрешности (без округления)</source>
        <translation>Error estimate (not rounded)</translation>
    </message>
    <message>
        <source>Оценка / истинная погрешность, %1</source>
        <translation>Estimate / true error, %1</translation>
    </message>
    <message>
        <source>Итераций Ньютона на шаг, наибольшее, %1</source>
        <translation>Newton iterations per step, largest, %1</translation>
    </message>
    <message>
        <source>Итераций Ньютона на шаг, среднее, %1</source>
        <translation>Newton iterations per step, mean, %1</translation>
    </message>
    <message>
        <source>Eps достигнуто, %1</source>
        <translation>Eps reached, %1</translation>
    </message>
    <message>
        <source>— (фиксированное K)</source>
        <translation>— (fixed K)</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>Величина</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Y(2), уточнение Ричардсона 2·Y(2N) − Y(N)</source>
        <translation>Y(2), Richardson&apos;s correction 2·Y(2N) − Y(N)</translation>
    </message>
    <message>
        <source>Z(2), уточнение Ричардсона 2·Z(2N) − Z(N)</source>
        <translation>Z(2), Richardson&apos;s correction 2·Z(2N) − Z(N)</translation>
    </message>
    <message>
        <source>Истинная погрешность уточнения Ричардсона</source>
        <translation>True error of Richardson&apos;s correction</translation>
    </message>
</context>
<context>
    <name>RunInputs</name>
    <message>
        <source>N = %1, окончание по условию, Eps = %2</source>
        <translation>N = %1, stop at tolerance, Eps = %2</translation>
    </message>
    <message>
        <source>N = %1, фиксированное число итераций K = %2</source>
        <translation>N = %1, fixed number of iterations K = %2</translation>
    </message>
</context>
<context>
    <name>RunMessages</name>
    <message>
        <source>Е = %1</source>
        <translation>E = %1</translation>
    </message>
</context>
<context>
    <name>RunView</name>
    <message>
        <source>Результатов ещё нет: задайте N и нажмите «Построить».</source>
        <translation>No results yet: enter N and press “Build”.</translation>
    </message>
    <message>
        <source>Последний расчёт: </source>
        <translation>Last run: </translation>
    </message>
</context>
<context>
    <name>SaveDialog</name>
    <message>
        <source>Файл «%1» уже есть. Заменить его?</source>
        <translation>The file “%1” exists already. Replace it?</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Графики</source>
        <translation>Charts</translation>
    </message>
    <message>
        <source>Кол-во итераций</source>
        <translation>Iterations</translation>
    </message>
    <message>
        <source>Окончание по условию</source>
        <translation>Stop at tolerance</translation>
    </message>
    <message>
        <source>Построить</source>
        <translation>Build</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>ValuesTableWindow</name>
    <message>
        <source>%1 — N = %2</source>
        <translation>%1 — N = %2</translation>
    </message>
</context>
<context>
    <name>Views</name>
    <message>
        <source>Результаты</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Результаты…</source>
        <translation>Results…</translation>
    </message>
    <message>
        <source>Погрешность</source>
        <translation>Errors along t</translation>
    </message>
    <message>
        <source>Погрешность…</source>
        <translation>Errors along t…</translation>
    </message>
    <message>
        <source>Сходимость</source>
        <translation>Convergence</translation>
    </message>
    <message>
        <source>Сходимость…</source>
        <translation>Convergence…</translation>
    </message>
    <message>
        <source>Итерации Ньютона</source>
        <translation>Newton iterations</translation>
    </message>
    <message>
        <source>Итерации Ньютона…</source>
        <translation>Newton iterations…</translation>
    </message>
    <message>
        <source>Таблица значений</source>
        <translation>Table of values</translation>
    </message>
    <message>
        <source>Таблица значений…</source>
        <translation>Table of values…</translation>
    </message>
    <message>
        <source>Фазовая плоскость</source>
        <translation>Phase plane</translation>
    </message>
    <message>
        <source>Фазовая плоскость…</source>
        <translation>Phase plane…</translation>
    </message>
</context>
</TS>
