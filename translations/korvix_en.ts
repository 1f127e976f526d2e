<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>FileDialogs</name>
    <message numerus="yes">
        <source>%n byte(s)</source>
        <translation>
            <numerusform>%n byte</numerusform>
            <numerusform>%n bytes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message numerus="yes">
        <source>The code(s) of LED(s) %1 (%2) do(es) not fit in one EEPROM byte: raise their threshold(s).</source>
        <translation>
            <numerusform>The code of LED %1 (%2) does not fit in one EEPROM byte: raise its threshold.</numerusform>
            <numerusform>The codes of LEDs %1 (%2) do not fit in one EEPROM byte: raise their thresholds.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Preview</name>
    <message numerus="yes">
        <source>%n green</source>
        <translation>
            <numerusform>%n green</numerusform>
            <numerusform>%n green</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n yellow</source>
        <translation>
            <numerusform>%n yellow</numerusform>
            <numerusform>%n yellow</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n red</source>
        <translation>
            <numerusform>%n red</numerusform>
            <numerusform>%n red</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %n of %2 lit</source>
        <translation>
            <numerusform>%1: %n of %2 lit</numerusform>
            <numerusform>%1: %n of %2 lit</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %n of %2 lit: %3</source>
        <translation>
            <numerusform>%1: %n of %2 lit: %3</numerusform>
            <numerusform>%1: %n of %2 lit: %3</numerusform>
        </translation>
    </message>
</context>
</TS>
