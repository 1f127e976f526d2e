<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>%1, version %2</source>
        <translation>%1, версия %2</translation>
    </message>
    <message>
        <source>EEPROM configuration calculator for the Korvix tachometer firmware.</source>
        <translation>Калькулятор конфигурации EEPROM для прошивки тахометра Korvix.</translation>
    </message>
    <message>
        <source>The program is distributed under the MIT licence.</source>
        <translation>Программа распространяется по лицензии MIT.</translation>
    </message>
    <message>
        <source>The program uses the Qt 6 library, which is distributed under the GNU LGPL version 3 (%1).</source>
        <translation>Программа использует библиотеку Qt 6, которая распространяется по лицензии GNU LGPL версии 3 (%1).</translation>
    </message>
    <message>
        <source>Qt %1 is linked into the program statically. The licences of Qt and the notices of the third-party components it contains (FreeType, HarfBuzz, PCRE2, libpng, zlib, double-conversion and others) are in the licenses folder beside the program; licenses\Qt-NOTICE.txt explains how to link the program with another version of Qt.</source>
        <translation>Qt %1 связана с программой статически. Тексты лицензий Qt и уведомления о сторонних компонентах в её составе (FreeType, HarfBuzz, PCRE2, libpng, zlib, double-conversion и другие) лежат в папке licenses рядом с программой; как связать программу с другой версией Qt, объясняет licenses\Qt-NOTICE.txt.</translation>
    </message>
    <message>
        <source>The program is statically linked with the winpthreads library of MinGW-w64, which is distributed under the MIT and BSD-3-Clause licences; their texts are in licenses\winpthreads-NOTICE.txt beside the program.</source>
        <translation>Программа связана статически с библиотекой winpthreads из MinGW-w64, которая распространяется по лицензиям MIT и BSD-3-Clause; их тексты — в licenses\winpthreads-NOTICE.txt рядом с программой.</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>All files (*)</source>
        <translation>Все файлы (*)</translation>
    </message>
    <message>
        <source>Intel HEX (*.hex *.HEX)</source>
        <translation>Intel HEX (*.hex *.HEX)</translation>
    </message>
    <message>
        <source>Folder not found:
%1</source>
        <translation>Папка не найдена:
%1</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Drive</source>
        <translation>Диск</translation>
    </message>
    <message>
        <source>Folder</source>
        <comment>All other platforms</comment>
        <translation>Папка</translation>
    </message>
    <message>
        <source>File Folder</source>
        <comment>Match Windows Explorer</comment>
        <translation>Папка с файлами</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <comment>All other platforms</comment>
        <translation>Ярлык</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>Tachometer calculator %1</source>
        <translation>Калькулятор для тахометра %1</translation>
    </message>
</context>
<context>
    <name>korvix::CodeChart</name>
    <message>
        <source>Code chart</source>
        <translation>График кодов</translation>
    </message>
</context>
<context>
    <name>korvix::MainWindow</name>
    <message>
        <source>Open firmware file…</source>
        <translation>Открыть файл прошивки…</translation>
    </message>
    <message>
        <source>Write into firmware file…</source>
        <translation>Записать в файл прошивки…</translation>
    </message>
    <message>
        <source>Copy HEX block</source>
        <translation>Копировать HEX-блок</translation>
    </message>
    <message>
        <source>Copy EEPROM line</source>
        <translation>Копировать строку EEPROM</translation>
    </message>
    <message>
        <source>Warning: peak time out of range</source>
        <translation>Предупреждение: время свечения вне диапазона</translation>
    </message>
    <message>
        <source>Warning: threshold out of range</source>
        <translation>Предупреждение: порог вне диапазона</translation>
    </message>
    <message>
        <source>Schematic</source>
        <translation>Схема</translation>
    </message>
    <message>
        <source>Threshold %1</source>
        <translation>Порог %1</translation>
    </message>
    <message>
        <source>Code %1</source>
        <translation>Код %1</translation>
    </message>
    <message>
        <source>EEPROM code</source>
        <translation>Код EEPROM</translation>
    </message>
    <message>
        <source>Source code for the compiler</source>
        <translation>Исходный код для компилятора</translation>
    </message>
    <message>
        <source>Save source code for the compiler</source>
        <translation>Сохранить исходный код для компилятора</translation>
    </message>
    <message>
        <source>EEPROM code line</source>
        <translation>Строка кода EEPROM</translation>
    </message>
    <message>
        <source>RC filter</source>
        <translation>RC-фильтр</translation>
    </message>
    <message>
        <source>Peak indicator glow/decay time, msec</source>
        <translation>Время свечения/убывания пик. индикатора, мсек</translation>
    </message>
    <message>
        <source>Peak indicator glow/decay time</source>
        <translation>Время свечения/убывания пик. индикатора</translation>
    </message>
    <message>
        <source>msec</source>
        <translation>мсек</translation>
    </message>
    <message>
        <source>Save HEX code for the firmware file</source>
        <translation>Сохранить HEX код для файла прошивки</translation>
    </message>
    <message>
        <source>Measurement mode</source>
        <translation>Режим измерения</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Сообщение</translation>
    </message>
</context>
</TS>
