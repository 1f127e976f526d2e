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
    <name>Configuration</name>
    <message>
        <source>no configuration at %1: no record holds %2</source>
        <translation>нет конфигурации по адресам %1: ни одна запись не содержит %2</translation>
    </message>
    <message>
        <source>LED %1 has the code %2, which no whole threshold gives in %3</source>
        <translation>код %2 светодиода %1 не даёт ни один целый порог в %3</translation>
    </message>
    <message>
        <source>the filter byte %1 is none of the eight filter entries (01, 02, 04 ... 80)</source>
        <translation>байт RC-фильтра %1 не соответствует ни одному из восьми пунктов списка (01, 02, 04 ... 80)</translation>
    </message>
    <message>
        <source>(%1 give every code from 01 to FF)</source>
        <translation>(%1 дают любой код от 01 до FF)</translation>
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
    <message>
        <source>%1 KiB</source>
        <translation>%1 КиБ</translation>
    </message>
    <message>
        <source>%1 MiB</source>
        <translation>%1 МиБ</translation>
    </message>
    <message>
        <source>%1 GiB</source>
        <translation>%1 ГиБ</translation>
    </message>
    <message>
        <source>%1 TiB</source>
        <translation>%1 ТиБ</translation>
    </message>
    <message>
        <source>%1 PiB</source>
        <translation>%1 ПиБ</translation>
    </message>
    <message>
        <source>%1 EiB</source>
        <translation>%1 ЭиБ</translation>
    </message>
    <message numerus="yes">
        <source>%n byte(s)</source>
        <translation>
            <numerusform>%n байт</numerusform>
            <numerusform>%n байта</numerusform>
            <numerusform>%n байт</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>Permission denied</source>
        <comment>reading</comment>
        <translation>нет прав на чтение</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <comment>writing</comment>
        <translation>нет прав на запись</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>нет прав</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <comment>reading</comment>
        <translation>нет прав на чтение</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <comment>writing</comment>
        <translation>нет прав на запись</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation>нет прав</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <comment>reading</comment>
        <translation>файл не найден</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>папка не найдена</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <comment>reading</comment>
        <translation>файл не найден</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>папка не найдена</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>на диске нет места</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>файл больше, чем позволено</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>диск доступен только для чтения</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <comment>reading</comment>
        <translation>это папка</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>под этим именем есть папка</translation>
    </message>
    <message>
        <source>it is closed</source>
        <translation>поток закрыт</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 с</translation>
    </message>
    <message>
        <source>%1 MiB</source>
        <translation>%1 МиБ</translation>
    </message>
    <message>
        <source>the file name is empty</source>
        <translation>имя файла пусто</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <comment>reading</comment>
        <translation>это папка</translation>
    </message>
    <message>
        <source>a name ending in &quot;/&quot; names a folder</source>
        <translation>имя, оканчивающееся на «/», называет папку</translation>
    </message>
    <message>
        <source>it is a device or socket, not a file (a firmware is read from a file, a pipe or standard input)</source>
        <translation>это не обычный файл, а устройство или канал FIFO</translation>
    </message>
    <message>
        <source>not a firmware file: %1 (a firmware&apos;s HEX file is far below %2)</source>
        <translation>это не файл прошивки: %1</translation>
    </message>
    <message>
        <source>more than %1</source>
        <translation>больше %1</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <translation>недостаточно памяти</translation>
    </message>
    <message>
        <source>nothing came through the FIFO for %1 (no program writes to it)</source>
        <translation>из канала FIFO ничего не пришло за %1</translation>
    </message>
    <message>
        <source>another program has it open and lets no other program read it</source>
        <translation>файл открыт другой программой, которая не даёт его читать</translation>
    </message>
    <message>
        <source>the FIFO&apos;s input did not end within %1</source>
        <translation>канал FIFO не передал всё содержимое за %1</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <comment>writing</comment>
        <translation>под этим именем есть папка</translation>
    </message>
    <message>
        <source>another program kept writing it for %1; nothing was changed</source>
        <translation>другая программа записывала его %1; файл остался как был</translation>
    </message>
    <message>
        <source>another program changed or made the file since it was read; nothing was written</source>
        <translation>другая программа изменила или создала файл после того, как он был прочитан; ничего не записано</translation>
    </message>
    <message>
        <source>the file is write-protected; it stays as it was</source>
        <translation>файл защищён от записи; он остался как был</translation>
    </message>
    <message>
        <source>the folder %1 does not allow new files, and the new content is written there first; nothing was changed</source>
        <translation>нет прав на запись в папку %1, а новое содержимое сначала записывается в неё; ничего не записано</translation>
    </message>
    <message>
        <source>it is a symbolic link to %1, which does not exist</source>
        <translation>это символическая ссылка на несуществующий файл %1</translation>
    </message>
    <message>
        <source>no program read from the FIFO for %1</source>
        <translation>ни одна программа не читала из этого канала FIFO %1</translation>
    </message>
    <message>
        <source>it was rewritten only in part (%1); its complete new content is in %2</source>
        <translation>файл переписан лишь частично (%1); всё новое содержимое — в файле %2</translation>
    </message>
    <message>
        <source>another program has it open and lets no other program write it; it stays as it was</source>
        <translation>файл открыт другой программой, которая не даёт его изменить; он остался как был</translation>
    </message>
    <message>
        <source>the folder %1 is append-only: a copy made there to replace the file could never be removed; nothing was written</source>
        <translation>папка %1 только для дополнения: копию, которая заменила бы файл, из неё нельзя было бы удалить; ничего не записано</translation>
    </message>
    <message>
        <source>it is the name of a device, not a file; nothing was written</source>
        <translation>это имя устройства, а не файла; ничего не записано</translation>
    </message>
    <message>
        <source>the copy %1 could not be removed: the folder does not allow that</source>
        <translation>папка не позволила удалить копию %1</translation>
    </message>
    <message>
        <source>another program kept putting other files under its name; nothing was written</source>
        <translation>другая программа раз за разом ставила под это имя другие файлы; ничего не записано</translation>
    </message>
    <message>
        <source>&quot;-&quot; stands for standard output, not a file; nothing was written</source>
        <translation>«-» обозначает стандартный вывод, а не файл; ничего не записано</translation>
    </message>
    <message>
        <source>the backup could not be given the file&apos;s owner and group, access list or attributes; nothing was written</source>
        <translation>резервной копии не удалось дать владельца и группу, список доступа или атрибуты файла; ничего не записано</translation>
    </message>
</context>
<context>
    <name>Filters</name>
    <message>
        <source>12 msec</source>
        <translation>12 msec</translation>
    </message>
    <message>
        <source>24 msec</source>
        <translation>24 msec</translation>
    </message>
    <message>
        <source>48 msec</source>
        <translation>48 msec</translation>
    </message>
    <message>
        <source>0.1 sec</source>
        <translation>0.1 sec</translation>
    </message>
    <message>
        <source>0.2 sec</source>
        <translation>0.2 sec</translation>
    </message>
    <message>
        <source>0.4 sec</source>
        <translation>0.4 sec</translation>
    </message>
    <message>
        <source>0.8 sec</source>
        <translation>0.8 sec</translation>
    </message>
    <message>
        <source>1.5 sec</source>
        <translation>1.5 sec</translation>
    </message>
</context>
<context>
    <name>Firmware writing</name>
    <message>
        <source>it could not be read back (%1)</source>
        <translation>его не удалось прочитать снова (%1)</translation>
    </message>
    <message>
        <source>read back, it is no valid Intel HEX file any more (line %1: %2)</source>
        <translation>прочитанный снова, он уже не правильный файл Intel HEX (строка %1: %2)</translation>
    </message>
    <message>
        <source>its configuration at %1 is not the one written</source>
        <translation>конфигурация в %1 не та, что была записана</translation>
    </message>
    <message>
        <source>its bytes outside %1 are not the program&apos;s own</source>
        <translation>байты вне %1 не совпадают с байтами программы</translation>
    </message>
</context>
<context>
    <name>Hex faults</name>
    <message>
        <source>&quot;%1&quot;</source>
        <comment>after with</comment>
        <translation>символа «%1»</translation>
    </message>
    <message>
        <source>&quot;%1&quot;</source>
        <translation>символ «%1»</translation>
    </message>
    <message>
        <source>a space</source>
        <comment>after with</comment>
        <translation>пробела</translation>
    </message>
    <message>
        <source>a space</source>
        <translation>пробел</translation>
    </message>
    <message>
        <source>the byte 0x%1</source>
        <comment>after with</comment>
        <translation>байта 0x%1</translation>
    </message>
    <message>
        <source>the byte 0x%1</source>
        <translation>байт 0x%1</translation>
    </message>
    <message>
        <source>a data record (type 00)</source>
        <translation>запись данных (тип 00)</translation>
    </message>
    <message>
        <source>an end-of-file record (type 01)</source>
        <translation>запись конца файла (тип 01)</translation>
    </message>
    <message>
        <source>an extended segment address record (type 02)</source>
        <translation>запись расширенного адреса сегмента (тип 02)</translation>
    </message>
    <message>
        <source>a start segment address record (type 03)</source>
        <translation>запись начального адреса сегмента (тип 03)</translation>
    </message>
    <message>
        <source>an extended linear address record (type 04)</source>
        <translation>запись расширенного линейного адреса (тип 04)</translation>
    </message>
    <message>
        <source>a start linear address record (type 05)</source>
        <translation>запись начального линейного адреса (тип 05)</translation>
    </message>
    <message>
        <source>the file is empty: no end-of-file record</source>
        <translation>файл пуст: нет записи конца файла</translation>
    </message>
    <message>
        <source>the file ends here without an end-of-file record (:00000001FF)</source>
        <translation>файл кончается здесь без записи конца файла (:00000001FF)</translation>
    </message>
    <message>
        <source>data after the end-of-file record of line %1</source>
        <translation>данные после записи конца файла в строке %1</translation>
    </message>
    <message>
        <source>an empty line; every line must be a record starting with &quot;:&quot;</source>
        <translation>пустая строка; каждая строка должна быть записью, начинающейся с «:»</translation>
    </message>
    <message>
        <source>the file starts with a UTF-8 byte order mark (EF BB BF), which is no part of a record: save the file without it</source>
        <translation>файл начинается с метки порядка байтов UTF-8 (EF BB BF), которая не входит ни в одну запись: сохраните файл без неё</translation>
    </message>
    <message>
        <source>the file is UTF-16 text (it starts with %1); an Intel HEX file is plain ASCII text</source>
        <translation>файл в кодировке UTF-16 (начинается с %1), а файл Intel HEX — простой текст ASCII</translation>
    </message>
    <message>
        <source>the line does not start with &quot;:&quot; but with %1</source>
        <translation>строка начинается не с «:», а с %1</translation>
    </message>
    <message>
        <source>%1 at column %2 is not a hexadecimal digit</source>
        <translation>%1 в столбце %2 не является шестнадцатеричной цифрой</translation>
    </message>
    <message>
        <source>an odd number of hexadecimal digits (%1); every byte takes two</source>
        <translation>нечётное число шестнадцатеричных цифр (%1), а каждый байт занимает две</translation>
    </message>
    <message>
        <source>too short for a record: %1 bytes, where byte count, address, type and checksum take 5</source>
        <translation>слишком короткая запись: в ней байтов %1, а счётчик, адрес, тип и контрольная сумма занимают 5</translation>
    </message>
    <message>
        <source>the byte count %1 (%2 data bytes) does not match the line, which holds %3 data bytes</source>
        <translation>счётчик байтов %1 (байтов данных %2) не совпадает со строкой, в которой байтов данных %3</translation>
    </message>
    <message>
        <source>wrong checksum %1, the record&apos;s bytes need %2</source>
        <translation>неверная контрольная сумма: в строке записана %1, а по байтам записи она равна %2</translation>
    </message>
    <message>
        <source>unknown record type %1</source>
        <translation>неизвестный тип записи %1</translation>
    </message>
    <message>
        <source>%1 with %2 data bytes instead of %3</source>
        <translation>%1: байтов данных %2 вместо %3</translation>
    </message>
    <message>
        <source>%1 with the address field %2, which must be 0000</source>
        <translation>%1 с полем адреса %2, а оно должно быть 0000</translation>
    </message>
    <message>
        <source>a second start address record (%1); line %2 holds the first</source>
        <translation>вторая запись начального адреса (%1); первая — в строке %2</translation>
    </message>
    <message>
        <source>the address %1 is given again; line %2 gave it first</source>
        <translation>адрес %1 задан повторно; впервые его задаёт строка %2</translation>
    </message>
    <message>
        <source>a fault of the record</source>
        <translation>ошибка в записи</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Saving the configuration</source>
        <translation>Сохранение конфигурации</translation>
    </message>
    <message>
        <source>Open a firmware file</source>
        <translation>Открыть файл прошивки</translation>
    </message>
    <message>
        <source>Write into a firmware file</source>
        <translation>Записать в файл прошивки</translation>
    </message>
    <message>
        <source>Drop one firmware file (.hex) onto the window.</source>
        <translation>Перетащите в окно один файл прошивки (.hex).</translation>
    </message>
    <message>
        <source>Could not save the file
%1
(%2).</source>
        <translation>Не удалось сохранить файл
%1
(%2).</translation>
    </message>
    <message>
        <source>The codes are not calculated yet.</source>
        <translation>Коды ещё не рассчитаны.</translation>
    </message>
    <message>
        <source>The glow/decay time of the peak indicator has no byte yet: enter a time from 0 to %1 ms.</source>
        <translation>Для времени свечения/убывания пик. индикатора ещё нет байта: введите время от 0 до %1 мсек.</translation>
    </message>
    <message>
        <source>No RC filter is chosen yet: choose one in the list.</source>
        <translation>RC-фильтр ещё не выбран: выберите его в списке.</translation>
    </message>
    <message>
        <source>HEX code not saved.</source>
        <translation>HEX код не сохранён.</translation>
    </message>
    <message>
        <source>Firmware file not written.</source>
        <translation>Файл прошивки не записан.</translation>
    </message>
    <message>
        <source>Glow/decay time of the peak indicator %1 ms is outside 0–%2 ms: the firmware would get the previous byte %3, that is %4 ms.</source>
        <translation>Время свечения/убывания пик. индикатора %1 мсек вне диапазона 0–%2 мсек: в прошивку попал бы прежний байт %3, то есть %4 мсек.</translation>
    </message>
    <message>
        <source>Correct the marked values and write again.</source>
        <translation>Исправьте отмеченные значения и запишите снова.</translation>
    </message>
    <message>
        <source>HEX block not copied.</source>
        <translation>HEX-блок не скопирован.</translation>
    </message>
    <message>
        <source>Could not read the file
%1
(%2).</source>
        <translation>Не удалось прочитать файл
%1
(%2).</translation>
    </message>
    <message>
        <source>The configuration in the file
%1
cannot be shown:</source>
        <translation>Конфигурацию из файла
%1
нельзя показать:</translation>
    </message>
    <message>
        <source>Saved: %1</source>
        <translation>Сохранено: %1</translation>
    </message>
    <message>
        <source>Firmware file not written: the chosen file
%1
does not exist. A new file gets the program of the opened firmware file, and no firmware file is open. Open a firmware file (Ctrl+O) or choose an existing one.</source>
        <translation>Файл прошивки не записан: выбран несуществующий файл
%1
Новый файл получает программу открытого файла прошивки, а ни один файл прошивки не открыт. Откройте файл прошивки (Ctrl+O) или выберите существующий.</translation>
    </message>
    <message>
        <source>HEX code copied</source>
        <translation>HEX-код скопирован</translation>
    </message>
    <message>
        <source>EEPROM line copied</source>
        <translation>Строка EEPROM скопирована</translation>
    </message>
    <message>
        <source>No glow/decay time of the peak indicator is entered: the firmware would get the previous byte %1, that is %2 ms.</source>
        <translation>Время свечения/убывания пик. индикатора не введено: в прошивку попал бы прежний байт %1, то есть %2 мсек.</translation>
    </message>
    <message>
        <source>Firmware file not written: it would not get what the window shows.</source>
        <translation>Файл прошивки не записан: в него попало бы не то, что показывает окно.</translation>
    </message>
    <message>
        <source>Save source code</source>
        <translation>Сохранение исходного кода</translation>
    </message>
    <message>
        <source>Save HEX code</source>
        <translation>Сохранение HEX-кода</translation>
    </message>
    <message>
        <source>The file
%1
is not a valid Intel HEX file.
Line %2: %3.</source>
        <translation>Файл
%1
не является корректным файлом Intel HEX.
Строка %2: %3.</translation>
    </message>
    <message>
        <source>Written and checked: %1</source>
        <translation>Записано и проверено: %1</translation>
    </message>
    <message numerus="yes">
        <source>The code(s) of LED(s) %1 (%2) do(es) not fit in one EEPROM byte: raise their threshold(s).</source>
        <translation>
            <numerusform>Код светодиода %1 (%2) не помещается в один байт EEPROM: увеличьте его порог.</numerusform>
            <numerusform>Коды светодиодов %1 (%2) не помещаются в один байт EEPROM: увеличьте их пороги.</numerusform>
            <numerusform>Коды светодиодов %1 (%2) не помещаются в один байт EEPROM: увеличьте их пороги.</numerusform>
        </translation>
    </message>
    <message>
        <source>The configuration in the file
%1
cannot be shown: %2.</source>
        <translation>Конфигурацию из файла
%1
нельзя показать: %2.</translation>
    </message>
    <message>
        <source>«%1»</source>
        <comment>unit</comment>
        <translation>единицах «%1»</translation>
    </message>
    <message>
        <source>Choose another unit and open the file again %1.</source>
        <translation>Выберите другие единицы измерения и откройте файл снова %1.</translation>
    </message>
    <message>
        <source>«%1» and «%2»</source>
        <translation>единицы «%1» и «%2»</translation>
    </message>
</context>
<context>
    <name>Notes</name>
    <message>
        <source>LED %1</source>
        <translation>Светодиод %1</translation>
    </message>
    <message>
        <source>%1: threshold %2 is below 1, codes not recalculated; the previous code %3 stays in use.</source>
        <translation>%1: порог %2 меньше 1, коды не пересчитаны; в работе прежний код %3.</translation>
    </message>
    <message>
        <source>%1: threshold %2 is below 1, codes not recalculated; there are no codes yet.</source>
        <translation>%1: порог %2 меньше 1, коды не пересчитаны; кодов ещё нет.</translation>
    </message>
    <message>
        <source>%1: the firmware takes code $00 for no threshold (any threshold from %2 gives it); lower the threshold.</source>
        <translation>%1: код $00 прошивка считает отсутствием порога (его даёт любой порог от %2); уменьшите порог.</translation>
    </message>
    <message>
        <source>%1: the firmware takes code $00 for no threshold; lower the threshold.</source>
        <translation>%1: код $00 прошивка считает отсутствием порога; уменьшите порог.</translation>
    </message>
    <message>
        <source>%1: code %2 is above $%3 (%4), the firmware&apos;s highest code; it stands for %5; raise the threshold.</source>
        <translation>%1: код %2 больше $%3 (%4), наибольшего кода прошивки; он соответствует %5; увеличьте порог.</translation>
    </message>
    <message>
        <source>%1: code %2 is above $%3 (%4), the firmware&apos;s highest code; raise the threshold.</source>
        <translation>%1: код %2 больше $%3 (%4), наибольшего кода прошивки; увеличьте порог.</translation>
    </message>
    <message>
        <source>Time %1 ms is outside 0–%2 ms: the previous byte %3, that is %4 ms, stays in use.</source>
        <translation>Время %1 мсек вне диапазона 0–%2 мсек: в работе прежний байт %3, то есть %4 мсек.</translation>
    </message>
    <message>
        <source>Time %1 ms is outside 0–%2 ms: there is no byte yet.</source>
        <translation>Время %1 мсек вне диапазона 0–%2 мсек: байта ещё нет.</translation>
    </message>
    <message>
        <source>%1, code %2: the firmware takes it for no threshold.</source>
        <translation>%1, код %2: прошивка считает его отсутствием порога.</translation>
    </message>
    <message>
        <source>%1, code %2: the LED switches at %3.</source>
        <translation>%1, код %2: светодиод переключается при %3.</translation>
    </message>
    <message>
        <source>%1: no threshold entered, codes not recalculated; the previous code %2 stays in use.</source>
        <translation>%1: порог не введён, коды не пересчитаны; в работе прежний код %2.</translation>
    </message>
    <message>
        <source>%1: no threshold entered, codes not recalculated; there are no codes yet.</source>
        <translation>%1: порог не введён, коды не пересчитаны; кодов ещё нет.</translation>
    </message>
    <message>
        <source>No time entered: the previous byte %1, that is %2 ms, stays in use.</source>
        <translation>Время не введено: в работе прежний байт %1, то есть %2 мсек.</translation>
    </message>
    <message>
        <source>No time entered: there is no byte yet.</source>
        <translation>Время не введено: байта ещё нет.</translation>
    </message>
</context>
<context>
    <name>Preview</name>
    <message>
        <source>%1: none of %2 lit</source>
        <translation>%1: не горит ни один из %2</translation>
    </message>
    <message>
        <source>no threshold (code %1): %2</source>
        <translation>нет порога (код %1): %2</translation>
    </message>
    <message>
        <source>threshold not in use: %1</source>
        <translation>порог не используется: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n green</source>
        <translation>
            <numerusform>%n зелёный</numerusform>
            <numerusform>%n зелёных</numerusform>
            <numerusform>%n зелёных</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n yellow</source>
        <translation>
            <numerusform>%n жёлтый</numerusform>
            <numerusform>%n жёлтых</numerusform>
            <numerusform>%n жёлтых</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n red</source>
        <translation>
            <numerusform>%n красный</numerusform>
            <numerusform>%n красных</numerusform>
            <numerusform>%n красных</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %n of %2 lit</source>
        <translation>
            <numerusform>%1: горит %n из %2</numerusform>
            <numerusform>%1: горят %n из %2</numerusform>
            <numerusform>%1: горят %n из %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %n of %2 lit: %3</source>
        <translation>
            <numerusform>%1: горит %n из %2: %3</numerusform>
            <numerusform>%1: горят %n из %2: %3</numerusform>
            <numerusform>%1: горят %n из %2: %3</numerusform>
        </translation>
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
    <name>Review</name>
    <message>
        <source>LED %1: code %2 → none</source>
        <translation>Светодиод %1: код %2 → нет</translation>
    </message>
    <message>
        <source>LED %1: %2, code %3</source>
        <translation>Светодиод %1: %2, код %3</translation>
    </message>
    <message>
        <source>LED %1: no threshold, code %2</source>
        <translation>Светодиод %1: нет порога, код %2</translation>
    </message>
    <message>
        <source>LED %1: %2 → no threshold, code %3 → %4</source>
        <translation>Светодиод %1: %2 → нет порога, код %3 → %4</translation>
    </message>
    <message>
        <source>LED %1: no threshold → %2, code %3 → %4</source>
        <translation>Светодиод %1: нет порога → %2, код %3 → %4</translation>
    </message>
    <message>
        <source>LED %1: %2 → %3, code %4 → %5</source>
        <translation>Светодиод %1: %2 → %3, код %4 → %5</translation>
    </message>
    <message>
        <source>byte %1</source>
        <translation>байт %1</translation>
    </message>
    <message>
        <source>RC filter: %1 → none</source>
        <translation>RC-фильтр: %1 → нет</translation>
    </message>
    <message>
        <source>RC filter: %1</source>
        <translation>RC-фильтр: %1</translation>
    </message>
    <message>
        <source>RC filter: %1 → %2</source>
        <translation>RC-фильтр: %1 → %2</translation>
    </message>
    <message>
        <source>Peak indicator glow/decay time: %1 ms → none</source>
        <translation>Время свечения/убывания пик. индикатора: %1 мсек → нет</translation>
    </message>
    <message>
        <source>Peak indicator glow/decay time: %1 ms</source>
        <translation>Время свечения/убывания пик. индикатора: %1 мсек</translation>
    </message>
    <message>
        <source>Peak indicator glow/decay time: %1 → %2 ms</source>
        <translation>Время свечения/убывания пик. индикатора: %1 → %2 мсек</translation>
    </message>
    <message>
        <source>A new firmware file
%1
gets the program of
%2
and this configuration:</source>
        <translation>Новый файл прошивки
%1
получит программу из
%2
и эту конфигурацию:</translation>
    </message>
    <message>
        <source>The firmware file
%1
holds no configuration at %2 (no records for %3); it gets this one:</source>
        <translation>В файле прошивки
%1
нет конфигурации в %2 (нет записей для %3); он получит эту:</translation>
    </message>
    <message>
        <source>The bytes at %1, which hold no setting, become the calculator&apos;s 00 and FF.</source>
        <translation>Байты в %1, не хранящие настроек, станут байтами 00 и FF калькулятора.</translation>
    </message>
    <message>
        <source>In the firmware file
%1
these values change:</source>
        <translation>В файле прошивки
%1
изменятся значения:</translation>
    </message>
    <message>
        <source>&amp;Write</source>
        <translation>&amp;Записать</translation>
    </message>
    <message>
        <source>%1 already holds this configuration; nothing written</source>
        <translation>В %1 уже эта конфигурация; ничего не записано</translation>
    </message>
    <message>
        <source>Written → read back:</source>
        <translation>Записано → прочитано снова:</translation>
    </message>
    <message>
        <source>What the file held before the write is kept in this window until it closes: File ▸ Undo write into %1 puts it back.</source>
        <translation>Прежнее содержимое файла хранится в этом окне, пока оно открыто: Файл ▸ Отменить запись в %1 вернёт его.</translation>
    </message>
    <message>
        <source>The file did not exist before the write.</source>
        <translation>До записи этого файла не было.</translation>
    </message>
    <message>
        <source>The firmware file
%1
was written, but the check that reads it back failed: %2.</source>
        <translation>Файл прошивки
%1
записан, но проверка, которая читает его снова, не прошла: %2.</translation>
    </message>
    <message>
        <source>&amp;Undo write</source>
        <translation>О&amp;тменить запись</translation>
    </message>
    <message>
        <source>&amp;Undo write into %1</source>
        <translation>О&amp;тменить запись в %1</translation>
    </message>
    <message>
        <source>Undo write</source>
        <translation>Отменить запись</translation>
    </message>
    <message>
        <source>%1 changed since it was written; nothing restored</source>
        <translation>%1 изменён после записи; ничего не восстановлено</translation>
    </message>
    <message>
        <source>Restored as it was before the write: %1</source>
        <translation>Восстановлен как до записи: %1</translation>
    </message>
</context>
<context>
    <name>Units</name>
    <message>
        <source>rpm (1.0 pulse/rev)</source>
        <translation>об/мин (1,0 имп)</translation>
    </message>
    <message>
        <source>rpm (1.5 pulses/rev)</source>
        <translation>об/мин (1,5 имп)</translation>
    </message>
    <message>
        <source>rpm (2.0 pulses/rev)</source>
        <translation>об/мин (2,0 имп)</translation>
    </message>
    <message>
        <source>rpm (2.5 pulses/rev)</source>
        <translation>об/мин (2,5 имп)</translation>
    </message>
    <message>
        <source>rpm (3.0 pulses/rev)</source>
        <translation>об/мин (3,0 имп)</translation>
    </message>
    <message>
        <source>rpm (4.0 pulses/rev)</source>
        <translation>об/мин (4,0 имп)</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Гц</translation>
    </message>
    <message>
        <source>km/h (6 pulses/m)</source>
        <translation>км/ч (6 имп/метр)</translation>
    </message>
    <message>
        <source>km/h (10 pulses/m)</source>
        <translation>км/ч (10 имп/метр)</translation>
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
        <source>Note</source>
        <translation>Сообщение</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Сочетания клавиш</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>Строка меню</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>&amp;Open firmware file…</source>
        <translation>&amp;Открыть файл прошивки…</translation>
    </message>
    <message>
        <source>&amp;Write into firmware file…</source>
        <translation>&amp;Записать в файл прошивки…</translation>
    </message>
    <message>
        <source>Save &amp;source code…</source>
        <translation>Сохранить &amp;исходный код…</translation>
    </message>
    <message>
        <source>Save &amp;HEX code…</source>
        <translation>Сохранить HEX-&amp;код…</translation>
    </message>
    <message>
        <source>Copy HEX &amp;block</source>
        <translation>Копировать HEX-&amp;блок</translation>
    </message>
    <message>
        <source>Copy &amp;EEPROM line</source>
        <translation>Копировать &amp;строку EEPROM</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Выход</translation>
    </message>
    <message>
        <source>&amp;Keyboard shortcuts</source>
        <translation>&amp;Сочетания клавиш</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;О программе</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Единица измерения</translation>
    </message>
    <message>
        <source>LED bar</source>
        <translation>Светодиодная шкала</translation>
    </message>
    <message>
        <source>LED bar preview</source>
        <translation>Предпросмотр шкалы</translation>
    </message>
    <message>
        <source>Preview value</source>
        <translation>Значение для предпросмотра</translation>
    </message>
    <message>
        <source>Sweep</source>
        <translation>Прогон</translation>
    </message>
    <message>
        <source>Sweep from 0 to the top and back</source>
        <translation>Прогон от 0 до конца шкалы и обратно</translation>
    </message>
    <message>
        <source>What the LED bar shows</source>
        <translation>Что показывает шкала</translation>
    </message>
</context>
</TS>
