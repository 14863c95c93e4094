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
        <source>Правый щелчок или клавиша меню — результаты (F2), погрешность (F3), сходимость (F4), итерации Ньютона (F5), масштаб, сохранение графика и данных, отчёт (Ctrl+R)</source>
        <translation>Right click or the menu key: results (F2), error (F3), convergence (F4), Newton iterations (F5), zoom, saving the chart and the data, report (Ctrl+R)</translation>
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
        <source>погрешность, явный</source>
        <translation>error, explicit</translation>
    </message>
    <message>
        <source>погрешность, неявный</source>
        <translation>error, implicit</translation>
    </message>
    <message>
        <source>оценка, явный</source>
        <translation>estimate, explicit</translation>
    </message>
    <message>
        <source>оценка, неявный</source>
        <translation>estimate, implicit</translation>
    </message>
    <message>
        <source>наклон 1</source>
        <translation>slope 1</translation>
    </message>
    <message>
        <source>погрешность</source>
        <translation>error</translation>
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
</context>
<context>
    <name>ErrorChart</name>
    <message>
        <source>Погрешность вдоль t: решение минус точное решение</source>
        <translation>Error along t: solution minus exact solution</translation>
    </message>
    <message>
        <source>Y явный − Y точное</source>
        <translation>Y explicit − Y exact</translation>
    </message>
    <message>
        <source>Z явный − Z точное</source>
        <translation>Z explicit − Z exact</translation>
    </message>
    <message>
        <source>Y неявный − Y точное</source>
        <translation>Y implicit − Y exact</translation>
    </message>
    <message>
        <source>Z неявный − Z точное</source>
        <translation>Z implicit − Z exact</translation>
    </message>
    <message>
        <source>погрешность</source>
        <translation>error</translation>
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
    <name>WindowAdditions</name>
    <message>
        <source>Результаты…</source>
        <translation>Results…</translation>
    </message>
    <message>
        <source>Погрешность…</source>
        <translation>Error…</translation>
    </message>
    <message>
        <source>Сходимость…</source>
        <translation>Convergence…</translation>
    </message>
    <message>
        <source>Итерации Ньютона…</source>
        <translation>Newton iterations…</translation>
    </message>
    <message>
        <source>Таблица значений…</source>
        <translation>Table of values…</translation>
    </message>
</context>
</TS>
