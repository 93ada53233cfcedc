<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>ClassReport</name>
    <message>
        <source>нет соединения с сервером</source>
        <translation>no connection to the server</translation>
    </message>
</context>
<context>
    <name>ClassRoster</name>
    <message>
        <source>имя не указано</source>
        <translation>no name given</translation>
    </message>
    <message>
        <source>имя длиннее %1 знаков</source>
        <translation>name longer than %1 characters</translation>
    </message>
    <message>
        <source>«%1» нет в списке класса</source>
        <translation>&quot;%1&quot; is not on the class list</translation>
    </message>
    <message>
        <source>«%1» нет в списке класса %2</source>
        <translation>&quot;%1&quot; is not on the list of class %2</translation>
    </message>
</context>
<context>
    <name>ClassServer</name>
    <message>
        <source>неизвестная ошибка</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>нет драйвера PostgreSQL для Qt (пакет libqt6sql6-psql)</source>
        <translation>no PostgreSQL driver for Qt (package libqt6sql6-psql)</translation>
    </message>
    <message>
        <source>не удаётся прочесть версию схемы журнала класса</source>
        <translation>cannot read the version of the class journal&apos;s schema</translation>
    </message>
    <message>
        <source>журнал класса на сервере ещё не создан; его создаёт администратор (vimbra --class-journal-setup)</source>
        <translation>the class journal has not been created on the server yet; the administrator creates it (vimbra --class-journal-setup)</translation>
    </message>
    <message>
        <source>схема журнала класса на сервере устарела (версия %1, нужна %2); её обновляет администратор (vimbra --class-journal-setup)</source>
        <translation>the class journal&apos;s schema on the server is out of date (version %1, %2 needed); the administrator updates it (vimbra --class-journal-setup)</translation>
    </message>
    <message>
        <source>нет соединения</source>
        <translation>no connection</translation>
    </message>
    <message>
        <source>локальный сокет</source>
        <translation>local socket</translation>
    </message>
    <message>
        <source>пользователь %1, база %2, сервер %3:%4</source>
        <translation>user %1, database %2, server %3:%4</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>Журнал класса не настроен: в [Journal] Service файла настроек нет службы (%1). Проверяю подключение по переменным окружения libpq.</source>
        <translation>The class journal is not set up: [Journal] Service in the settings file names no service (%1). Checking the connection with the libpq environment variables.</translation>
    </message>
    <message>
        <source>Служба подключения: %1</source>
        <translation>Connection service: %1</translation>
    </message>
    <message>
        <source>Журнал класса недоступен: %1</source>
        <translation>Class journal unavailable: %1</translation>
    </message>
    <message>
        <source>Подключено: %1</source>
        <translation>Connected: %1</translation>
    </message>
    <message>
        <source>Схема журнала класса: версия %1</source>
        <translation>Class journal schema: version %1</translation>
    </message>
    <message>
        <source>Список класса: учеников — %1, классов — %2</source>
        <translation>Class list: learners %1, classes %2</translation>
    </message>
    <message>
        <source>Список класса не читается: %1</source>
        <translation>Cannot read the class list: %1</translation>
    </message>
    <message>
        <source>Права: учителя (видит серии всего класса)</source>
        <translation>Rights: teacher (sees the whole class&apos;s series)</translation>
    </message>
    <message>
        <source>Права: ученика (добавляет серии)</source>
        <translation>Rights: learner (adds series)</translation>
    </message>
    <message>
        <source>Ждут отправки с этого компьютера: %1</source>
        <translation>Waiting to be sent from this computer: %1</translation>
    </message>
    <message>
        <source>Не удалось подготовить журнал класса: %1</source>
        <translation>Could not prepare the class journal: %1</translation>
    </message>
    <message>
        <source>Журнал класса готов: схема версии %1; %2</source>
        <translation>Class journal ready: schema version %1; %2</translation>
    </message>
    <message>
        <source>Использование: vimbra [ПАРАМЕТР]</source>
        <translation>Usage: vimbra [OPTION]</translation>
    </message>
    <message>
        <source>Электронный тренажёр для начального обучения прицеливанию с открытым прицелом.</source>
        <translation>A trainer for the first lessons in aiming with open sights.</translation>
    </message>
    <message>
        <source>Без параметров открывает окно тренажёра.</source>
        <translation>Without an option it opens the trainer&apos;s window.</translation>
    </message>
    <message>
        <source>  --help                          показать эту справку и выйти</source>
        <translation>  --help                           show this help and exit</translation>
    </message>
    <message>
        <source>  --version                       показать версию и выйти</source>
        <translation>  --version                        show the version and exit</translation>
    </message>
    <message>
        <source>  --check-class-journal [СЛУЖБА]  проверить, доступен ли журнал класса</source>
        <translation>  --check-class-journal [SERVICE]  check whether the class journal can be reached</translation>
    </message>
    <message>
        <source>  --class-journal-setup [СЛУЖБА]  создать или обновить схему журнала класса
                                  (от имени владельца базы данных)</source>
        <translation>  --class-journal-setup [SERVICE]  create or update the class journal&apos;s schema
                                   (as the database&apos;s owner)</translation>
    </message>
    <message>
        <source>Настройки: %1</source>
        <translation>Settings: %1</translation>
    </message>
    <message>
        <source>Начальные настройки: %1</source>
        <translation>Starting settings: %1</translation>
    </message>
    <message>
        <source>Журнал: %1</source>
        <translation>Journal: %1</translation>
    </message>
    <message>
        <source>Подробнее: man vimbra</source>
        <translation>More: man vimbra</translation>
    </message>
</context>
<context>
    <name>CountOf</name>
    <message numerus="yes">
        <source>деление</source>
        <translation>
            <numerusform>division</numerusform>
            <numerusform>divisions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>деления</source>
        <translation>
            <numerusform>division</numerusform>
            <numerusform>divisions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>делений</source>
        <translation>
            <numerusform>division</numerusform>
            <numerusform>divisions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>серию</source>
        <translation>
            <numerusform>series</numerusform>
            <numerusform>series</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>серии</source>
        <translation>
            <numerusform>series</numerusform>
            <numerusform>series</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>серий</source>
        <translation>
            <numerusform>series</numerusform>
            <numerusform>series</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>выстрел</source>
        <translation>
            <numerusform>shot</numerusform>
            <numerusform>shots</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>выстрела</source>
        <translation>
            <numerusform>shot</numerusform>
            <numerusform>shots</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>выстрелов</source>
        <translation>
            <numerusform>shot</numerusform>
            <numerusform>shots</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Debrief</name>
    <message>
        <source>мушка чаще выше краёв прорези — пробоины уходят вверх</source>
        <translation>the front sight is mostly above the edges of the notch — the holes go high</translation>
    </message>
    <message>
        <source>мушка чаще ниже краёв прорези — пробоины уходят вниз</source>
        <translation>the front sight is mostly below the edges of the notch — the holes go low</translation>
    </message>
    <message>
        <source>мушка чаще левее середины прорези — пробоины уходят влево</source>
        <translation>the front sight is mostly left of the notch&apos;s middle — the holes go left</translation>
    </message>
    <message>
        <source>мушка чаще правее середины прорези — пробоины уходят вправо</source>
        <translation>the front sight is mostly right of the notch&apos;s middle — the holes go right</translation>
    </message>
    <message>
        <source>мушка то выше, то ниже краёв прорези — ровняйте её вершину точно по краям</source>
        <translation>the front sight is now above, now below the edges of the notch — level its top exactly with the edges</translation>
    </message>
    <message>
        <source>мушка то левее, то правее середины прорези — ставьте её точно посередине</source>
        <translation>the front sight is now left, now right of the notch&apos;s middle — put it exactly in the middle</translation>
    </message>
    <message>
        <source>Для вывода нужно не меньше %1 пробоин: стреляйте дальше.</source>
        <translation>At least %1 holes are needed for a conclusion: keep shooting.</translation>
    </message>
    <message>
        <source>Разброс даёт прицеливание: мушка стоит в прорези каждый раз по-разному.</source>
        <translation>The spread comes from the aiming: the front sight sits differently in the notch each time.</translation>
    </message>
    <message>
        <source>Разброс даёт удержание: оружие от выстрела к выстрелу наведено в разные точки. Подводите прицел под мишень одинаково, без рывков.</source>
        <translation>The spread comes from the hold: from shot to shot the weapon points at different places. Bring the sights up under the target the same way each time, without jerking.</translation>
    </message>
    <message>
        <source>Разброс дают и прицеливание, и удержание.</source>
        <translation>The spread comes from both the aiming and the hold.</translation>
    </message>
    <message>
        <source>По высоте поправка не нужна.</source>
        <translation>No correction needed for height.</translation>
    </message>
    <message>
        <source>Планку нужно поднять, но она уже поднята до предела.</source>
        <translation>The rear sight should go up, but it is already at its highest.</translation>
    </message>
    <message>
        <source>Планку нужно опустить, но она уже опущена до предела.</source>
        <translation>The rear sight should go down, but it is already at its lowest.</translation>
    </message>
    <message>
        <source>%1 прицельную планку на %2%3.</source>
        <translation>%1 the rear sight by %2%3.</translation>
    </message>
    <message>
        <source>Поднять</source>
        <translation>Raise</translation>
    </message>
    <message>
        <source>Опустить</source>
        <translation>Lower</translation>
    </message>
    <message>
        <source> (до предела)</source>
        <translation> (to the limit)</translation>
    </message>
    <message>
        <source>Поправка уже внесена: проверьте её следующей серией.</source>
        <translation>The correction is already made: check it with the next series.</translation>
    </message>
    <message>
        <source>левее</source>
        <translation>further left</translation>
    </message>
    <message>
        <source>правее</source>
        <translation>further right</translation>
    </message>
    <message>
        <source>Средняя точка попадания в центре: так держать.</source>
        <translation>The mean point of impact is in the centre: keep it up.</translation>
    </message>
    <message>
        <source>группа кучная</source>
        <translation>the group is tight</translation>
    </message>
    <message>
        <source>группа не кучная</source>
        <translation>the group is not tight</translation>
    </message>
    <message>
        <source>в центре</source>
        <translation>in the centre</translation>
    </message>
    <message>
        <source>%1 на %2 ч</source>
        <translation>%1 at %2 o&apos;clock</translation>
    </message>
    <message>
        <source>выше</source>
        <translation>higher</translation>
    </message>
    <message>
        <source>ниже</source>
        <translation>lower</translation>
    </message>
    <message>
        <source>мушка стояла в прорези %1, чем в остальных выстрелах</source>
        <translation>the front sight sat %1 in the notch than in the other shots</translation>
    </message>
    <message>
        <source>удержание сбилось — оружие было наведено %1, чем в остальных выстрелах</source>
        <translation>the hold slipped — the weapon pointed %1 than in the other shots</translation>
    </message>
    <message>
        <source>сбились и мушка, и удержание</source>
        <translation>both the front sight and the hold slipped</translation>
    </message>
    <message>
        <source>%1-я пробоина — отрыв: %2.</source>
        <translation>Hole %1 is a flyer: %2.</translation>
    </message>
    <message>
        <source>%1 ширины кольца (%2 пикс.)</source>
        <translation>%1 ring widths (%2 px)</translation>
    </message>
    <message>
        <source>Группа не кучная: средний радиус %1, наибольший разброс %2 ширины кольца (кучная — до %3 и до %4). Прицел пока не трогайте.</source>
        <translation>The group is not tight: mean radius %1, extreme spread %2 ring widths (tight is up to %3 and up to %4). Leave the sights alone for now.</translation>
    </message>
    <message>
        <source>Группа кучная: средний радиус %1, наибольший разброс %2 ширины кольца.</source>
        <translation>The group is tight: mean radius %1, extreme spread %2 ring widths.</translation>
    </message>
    <message>
        <source>Выносите точку прицеливания %1 на %2.</source>
        <translation>Aim %1 by %2.</translation>
    </message>
    <message>
        <source>ниже на %1 пикс.</source>
        <translation>low by %1 px</translation>
    </message>
    <message>
        <source>выше на %1 пикс.</source>
        <translation>high by %1 px</translation>
    </message>
    <message>
        <source>правее на %1 пикс.</source>
        <translation>right by %1 px</translation>
    </message>
    <message>
        <source>левее на %1 пикс.</source>
        <translation>left by %1 px</translation>
    </message>
    <message>
        <source>без смещения</source>
        <translation>no offset</translation>
    </message>
    <message>
        <source>Группа и средняя точка — без неё.</source>
        <translation>Group and mean point without it.</translation>
    </message>
    <message>
        <source>Группа и средняя точка — без них.</source>
        <translation>Group and mean point without them.</translation>
    </message>
    <message>
        <source>Средняя точка попадания рядом с центром: поправки не нужны, так держать.</source>
        <translation>The mean point of impact is near the centre: no corrections needed, keep it up.</translation>
    </message>
</context>
<context>
    <name>Errors</name>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>List index out of bounds (%1)</translation>
    </message>
    <message>
        <source>Bitmap image is not valid</source>
        <translation>The picture is not a valid bitmap</translation>
    </message>
    <message>
        <source>Stream read error</source>
        <translation>Stream read error</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Cannot open file %1</translation>
    </message>
    <message>
        <source>Failed to Load Stream</source>
        <translation>Failed to load the stream</translation>
    </message>
    <message>
        <source>Cannot run default Email Client!</source>
        <translation>Cannot start the default email program!</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>Unable to write to %1</translation>
    </message>
</context>
<context>
    <name>Exercise</name>
    <message>
        <source>Свободная стрельба</source>
        <translation>Free shooting</translation>
    </message>
    <message>
        <source>Кучность</source>
        <translation>Grouping</translation>
    </message>
    <message>
        <source>Приведение к нормальному бою</source>
        <translation>Zeroing</translation>
    </message>
    <message>
        <source>Объявление пробоины</source>
        <translation>Calling the shot</translation>
    </message>
    <message>
        <source>выполнен</source>
        <translation>passed</translation>
    </message>
    <message>
        <source>не выполнен</source>
        <translation>not passed</translation>
    </message>
    <message>
        <source> Разброс даёт прицеливание: мушка стоит в прорези каждый раз по-разному.</source>
        <translation> The spread comes from the aiming: the front sight sits differently in the notch each time.</translation>
    </message>
    <message>
        <source> Разброс даёт удержание: подводите прицел под мишень одинаково, без рывков.</source>
        <translation> The spread comes from the hold: bring the sights up under the target the same way each time, without jerking.</translation>
    </message>
    <message>
        <source> Разброс дают и прицеливание, и удержание.</source>
        <translation> The spread comes from both the aiming and the hold.</translation>
    </message>
    <message>
        <source>Кучность: очки откроются в конце серии; планку не трогайте.</source>
        <translation>Grouping: the scores show at the end of the series; leave the rear sight alone.</translation>
    </message>
    <message>
        <source>Кучность: сумма и очки откроются в конце серии.</source>
        <translation>Grouping: the total and the scores show at the end of the series.</translation>
    </message>
    <message>
        <source>Щёлкните там, куда, по-вашему, попала пуля.</source>
        <translation>Click where you think the bullet hit.</translation>
    </message>
    <message>
        <source>После выстрела покажите, куда попала пуля.</source>
        <translation>After the shot, show where the bullet hit.</translation>
    </message>
    <message>
        <source>Объявлено выстрелов: %1; в пределах %2 ширины кольца от пробоины: %3%.</source>
        <translation>Shots called: %1; within %2 ring widths of the hole: %3%.</translation>
    </message>
    <message>
        <source>Оружие приведено к нормальному бою. «Очистить» — другое оружие.</source>
        <translation>The weapon is zeroed. &quot;Clear&quot; for another weapon.</translation>
    </message>
    <message>
        <source>Оружие не пристреляно: серия, «Разбор серии», «Применить» — и снова.</source>
        <translation>The weapon is not zeroed yet: a series, &quot;Series debrief&quot;, &quot;Apply&quot;, and again.</translation>
    </message>
    <message>
        <source>Приведение к нормальному бою: серия %1. Готово, когда кучная группа ляжет не дальше %2 ширины кольца от центра.</source>
        <translation>Zeroing: series %1. Done when a tight group lands no further than %2 ring widths from the centre.</translation>
    </message>
    <message>
        <source>Стрельба на время</source>
        <translation>Timed fire</translation>
    </message>
    <message>
        <source>Норматив упражнения (средний радиус до %1, наибольший разброс до %2 ширины кольца, без отрывов): %3 — средний радиус %4, разброс %5.</source>
        <translation>Exercise standard (mean radius up to %1, extreme spread up to %2 ring widths, no flyers): %3 — mean radius %4, spread %5.</translation>
    </message>
    <message>
        <source> Группа в пределах норматива, но с отрывом.</source>
        <translation> The group is within the standard, but with a flyer.</translation>
    </message>
    <message>
        <source> Группа кучная, но норматив строже.</source>
        <translation> The group is tight, but the standard is stricter.</translation>
    </message>
    <message>
        <source>Оружие приведено к нормальному бою за %1. Его ошибка: при правильном прицеливании и планке на %2 пробоины уходили %3 (%4 планки) и %5; планка для него — %6.</source>
        <translation>The weapon was zeroed in %1. Its error: with correct aim and the rear sight at %2 the holes went %3 (%4 on the rear sight) and %5; its rear sight setting is %6.</translation>
    </message>
    <message>
        <source>ниже на %1 пикс.</source>
        <translation>low by %1 px</translation>
    </message>
    <message>
        <source>выше на %1 пикс.</source>
        <translation>high by %1 px</translation>
    </message>
    <message>
        <source>правее на %1 пикс.</source>
        <translation>right by %1 px</translation>
    </message>
    <message>
        <source>левее на %1 пикс.</source>
        <translation>left by %1 px</translation>
    </message>
    <message>
        <source>На время: 5 выстрелов за %1 с. Время пойдёт с первым движением оружия или мушки.</source>
        <translation>Timed: 5 shots in %1 s. The clock starts with the first movement of the weapon or the front sight.</translation>
    </message>
    <message>
        <source>Стрельба на время: 5 выстрелов за %1 с; время считается от первого движения оружия или мушки.</source>
        <translation>Timed fire: 5 shots in %1 s; the time runs from the first movement of the weapon or the front sight.</translation>
    </message>
    <message>
        <source>Стрельба на время: %1 за %2 с из %3; после времени — %4.</source>
        <translation>Timed fire: %1 in %2 s of %3; after time: %4.</translation>
    </message>
    <message>
        <source>Выстрелы после времени не засчитаны: 0 очков, как промах.</source>
        <translation>Shots after time do not count: 0 points, like a miss.</translation>
    </message>
</context>
<context>
    <name>History</name>
    <message>
        <source>Сумма: %1 → %2, держится ровно.</source>
        <translation>Total: %1 → %2, holding steady.</translation>
    </message>
    <message>
        <source>Сумма: %1 → %2, %3 (%4 за серию).</source>
        <translation>Total: %1 → %2, %3 (%4 per series).</translation>
    </message>
    <message>
        <source>растёт</source>
        <translation>rising</translation>
    </message>
    <message>
        <source>падает</source>
        <translation>falling</translation>
    </message>
    <message>
        <source>Средний радиус: %1 → %2, кучность прежняя.</source>
        <translation>Mean radius: %1 → %2, grouping unchanged.</translation>
    </message>
    <message>
        <source>Средний радиус: %1 → %2, группа %3.</source>
        <translation>Mean radius: %1 → %2, the group %3.</translation>
    </message>
    <message>
        <source>становится кучнее</source>
        <translation>is getting tighter</translation>
    </message>
    <message>
        <source>расползается</source>
        <translation>is spreading</translation>
    </message>
    <message>
        <source>В 10: %1% → %2% последней секунды, удержание прежнее.</source>
        <translation>In the 10: %1% → %2% of the last second, the hold unchanged.</translation>
    </message>
    <message>
        <source>В 10: %1% → %2% последней секунды, удержание %3.</source>
        <translation>In the 10: %1% → %2% of the last second, the hold %3.</translation>
    </message>
    <message>
        <source>крепнет</source>
        <translation>is getting steadier</translation>
    </message>
    <message>
        <source>слабеет</source>
        <translation>is getting shakier</translation>
    </message>
</context>
<context>
    <name>JournalExport</name>
    <message>
        <source>на этом месте папка</source>
        <translation>there is a folder in its place</translation>
    </message>
    <message>
        <source>такой папки нет</source>
        <translation>no such folder</translation>
    </message>
    <message>
        <source>имя файла слишком длинное</source>
        <translation>the file name is too long</translation>
    </message>
    <message>
        <source>диск заполнен</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>диск открыт только для чтения</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>нет прав на запись в эту папку</source>
        <translation>no permission to write to this folder</translation>
    </message>
    <message>
        <source>файл не удалось создать</source>
        <translation>the file could not be created</translation>
    </message>
    <message>
        <source>ошибка записи на диск</source>
        <translation>disk write error</translation>
    </message>
    <message>
        <source>большая</source>
        <translation>large</translation>
    </message>
    <message>
        <source>маленькая</source>
        <translation>small</translation>
    </message>
    <message>
        <source>Упражнение: %1</source>
        <translation>Exercise: %1</translation>
    </message>
    <message>
        <source>Выстрелов нет.</source>
        <translation>No shots.</translation>
    </message>
    <message>
        <source>Очки: %1 (выстрелов %2).</source>
        <translation>Score: %1 (shots: %2).</translation>
    </message>
    <message>
        <source>Средняя точка попадания: %1.</source>
        <translation>Mean point of impact: %1.</translation>
    </message>
    <message>
        <source>Средний радиус: %1 ширины кольца — %2.</source>
        <translation>Mean radius: %1 ring widths — %2.</translation>
    </message>
    <message>
        <source>Наибольший разброс: %1 ширины кольца, между %2-й и %3-й пробоинами.</source>
        <translation>Extreme spread: %1 ring widths, between holes %2 and %3.</translation>
    </message>
    <message>
        <source>сумма %1</source>
        <translation>total %1</translation>
    </message>
    <message>
        <source>Стрелок: %1. </source>
        <translation>Shooter: %1. </translation>
    </message>
    <message>
        <source>Мишень %1, чёрный круг — кольцо %2, поправка планки %3 пикс.</source>
        <translation>Target: %1, black circle: ring %2, rear sight correction: %3 px.</translation>
    </message>
    <message>
        <source>Не удалось сохранить файл «%1»: %2.</source>
        <translation>Could not save the file &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>Стрелок</source>
        <translation>Shooter</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Серия</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Упражнение</source>
        <translation>Exercise</translation>
    </message>
    <message>
        <source>Мишень</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>Чёрный круг</source>
        <translation>Black circle</translation>
    </message>
    <message>
        <source>Поправка, пикс.</source>
        <translation>Correction, px</translation>
    </message>
    <message>
        <source>№ выстрела</source>
        <translation>Shot no.</translation>
    </message>
    <message>
        <source>Очки</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>X, пикс.</source>
        <translation>X, px</translation>
    </message>
    <message>
        <source>Y, пикс.</source>
        <translation>Y, px</translation>
    </message>
    <message>
        <source>Удержание X, пикс.</source>
        <translation>Hold X, px</translation>
    </message>
    <message>
        <source>Удержание Y, пикс.</source>
        <translation>Hold Y, px</translation>
    </message>
    <message>
        <source>Мушка X, пикс.</source>
        <translation>Front sight X, px</translation>
    </message>
    <message>
        <source>Мушка Y, пикс.</source>
        <translation>Front sight Y, px</translation>
    </message>
    <message>
        <source>Поправка Y, пикс.</source>
        <translation>Correction Y, px</translation>
    </message>
    <message>
        <source>Сумма серии</source>
        <translation>Series total</translation>
    </message>
    <message>
        <source>СТП X, ширины кольца</source>
        <translation>MPI X, ring widths</translation>
    </message>
    <message>
        <source>СТП Y, ширины кольца</source>
        <translation>MPI Y, ring widths</translation>
    </message>
    <message>
        <source>Средний радиус, ширины кольца</source>
        <translation>Mean radius, ring widths</translation>
    </message>
    <message>
        <source>Наибольший разброс, ширины кольца</source>
        <translation>Extreme spread, ring widths</translation>
    </message>
    <message>
        <source>Серий нет.</source>
        <translation>No series.</translation>
    </message>
    <message>
        <source>стр. %1 из %2</source>
        <translation>page %1 of %2</translation>
    </message>
    <message>
        <source>Устойчивость: в 10 — %1%, в 9 — %2% последней секунды; пятно удержания %3 ширины кольца.</source>
        <translation>Steadiness: in the 10 — %1%, in the 9 — %2% of the last second; hold area %3 ring widths.</translation>
    </message>
    <message>
        <source>В 10, % последней секунды</source>
        <translation>In the 10, % of the last second</translation>
    </message>
    <message>
        <source>В 9, % последней секунды</source>
        <translation>In the 9, % of the last second</translation>
    </message>
    <message>
        <source>Пятно удержания, ширины кольца</source>
        <translation>Hold area, ring widths</translation>
    </message>
    <message>
        <source>В 10 за серию, % последней секунды</source>
        <translation>In the 10 over the series, % of the last second</translation>
    </message>
    <message>
        <source>В 9 за серию, % последней секунды</source>
        <translation>In the 9 over the series, % of the last second</translation>
    </message>
    <message>
        <source>Пятно удержания за серию, ширины кольца</source>
        <translation>Hold area over the series, ring widths</translation>
    </message>
    <message>
        <source>0 (после времени)</source>
        <translation>0 (after time)</translation>
    </message>
    <message>
        <source>На время: %1 с из %2; после времени — %3.</source>
        <translation>Timed: %1 s of %2; after time: %3.</translation>
    </message>
    <message>
        <source>Время на серию, с</source>
        <translation>Series time, s</translation>
    </message>
    <message>
        <source>Время выстрела от начала, с</source>
        <translation>Shot time from the start, s</translation>
    </message>
    <message>
        <source>После времени</source>
        <translation>After time</translation>
    </message>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>Лучшая серия</source>
        <translation>Best series</translation>
    </message>
    <message>
        <source>Последняя серия</source>
        <translation>Last series</translation>
    </message>
    <message>
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Ученик</source>
        <translation>Learner</translation>
    </message>
    <message>
        <source>Сумма</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Ср. радиус</source>
        <translation>Mean radius</translation>
    </message>
    <message>
        <source>Оценка</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>В классе нет учеников.</source>
        <translation>There are no learners in the class.</translation>
    </message>
</context>
<context>
    <name>JournalMessages</name>
    <message>
        <source>Журнал</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Начать новый журнал</source>
        <translation>Start a new journal</translation>
    </message>
    <message>
        <source>Продолжить без журнала</source>
        <translation>Go on without a journal</translation>
    </message>
    <message>
        <source>Журнал класса</source>
        <translation>Class journal</translation>
    </message>
    <message>
        <source>Тренировка продолжается: серии будут отправлены в журнал класса, как только сервер ответит, даже если программу закроют и запустят снова.</source>
        <translation>Training goes on: the series will be sent to the class journal as soon as the server answers, even if the program is closed and started again.</translation>
    </message>
</context>
<context>
    <name>JournalStore</name>
    <message>
        <source>файл повреждён или это не журнал</source>
        <translation>the file is damaged or is not a journal</translation>
    </message>
    <message>
        <source>нет места на диске</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>нет прав на запись</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>файл не открывается</source>
        <translation>the file does not open</translation>
    </message>
    <message>
        <source>журнал занят другой программой</source>
        <translation>the journal is in use by another program</translation>
    </message>
    <message>
        <source>ошибка чтения или записи диска</source>
        <translation>disk read or write error</translation>
    </message>
    <message>
        <source>неизвестная ошибка</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>на месте файла журнала папка</source>
        <translation>there is a folder in place of the journal file</translation>
    </message>
    <message>
        <source>журнала ещё нет</source>
        <translation>there is no journal yet</translation>
    </message>
    <message>
        <source>не удаётся создать папку %1</source>
        <translation>cannot create the folder %1</translation>
    </message>
    <message>
        <source>нет прав на чтение</source>
        <translation>no permission to read</translation>
    </message>
    <message>
        <source>файл повреждён</source>
        <translation>the file is damaged</translation>
    </message>
    <message>
        <source>журнал записан более новой версией программы</source>
        <translation>the journal was written by a newer version of the program</translation>
    </message>
    <message>
        <source>журнал открыт только для чтения</source>
        <translation>the journal is open read-only</translation>
    </message>
    <message>
        <source>журнал не открыт</source>
        <translation>the journal is not open</translation>
    </message>
</context>
<context>
    <name>JournalWriter</name>
    <message>
        <source>нет места на диске</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>нет прав на запись</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>запись не удалась</source>
        <translation>writing failed</translation>
    </message>
</context>
<context>
    <name>SaveExport</name>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Vimbra</source>
        <translation>Vimbra</translation>
    </message>
    <message>
        <source>Version 1.1</source>
        <translation>Version 1.1</translation>
    </message>
    <message>
        <source>Электронный тренажер для начального обучения прицеливанию</source>
        <translation>An electronic trainer for first lessons in aiming</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>https://vimbra.example/</source>
        <translation>https://vimbra.example/</translation>
    </message>
    <message>
        <source>color: #0000ff;</source>
        <translation>color: #0000ff;</translation>
    </message>
    <message>
        <source>support@vimbra.example</source>
        <translation>support@vimbra.example</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Идея: Vimbra</source>
        <translation>Idea: Vimbra</translation>
    </message>
    <message>
        <source>Методика: тренеры</source>
        <translation>Method: the coaches</translation>
    </message>
    <message>
        <source>Программа: Vimbra</source>
        <translation>Program: Vimbra</translation>
    </message>
</context>
<context>
    <name>TClassF</name>
    <message>
        <source>Класс</source>
        <translation>Class</translation>
    </message>
    <message>
        <source>Класс:</source>
        <translation>Class:</translation>
    </message>
    <message>
        <source>Дата:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>dd.MM.yyyy</source>
        <translation>dd.MM.yyyy</translation>
    </message>
    <message>
        <source>Упражнение:</source>
        <translation>Exercise:</translation>
    </message>
    <message>
        <source>Список класса…</source>
        <translation>Class list…</translation>
    </message>
    <message>
        <source>CSV…</source>
        <translation>CSV…</translation>
    </message>
    <message>
        <source>PDF…</source>
        <translation>PDF…</translation>
    </message>
    <message>
        <source>Ученик</source>
        <translation>Learner</translation>
    </message>
    <message>
        <source>Серий</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Лучшая</source>
        <translation>Best</translation>
    </message>
    <message>
        <source>Последняя</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Ср. радиус</source>
        <translation>Mean radius</translation>
    </message>
    <message>
        <source>В 10, %</source>
        <translation>In 10, %</translation>
    </message>
    <message>
        <source>В 9, %</source>
        <translation>In 9, %</translation>
    </message>
    <message>
        <source>Пятно удержания</source>
        <translation>Hold area</translation>
    </message>
    <message>
        <source>Класс по неделям (последние %1): средняя сумма серии и средний радиус</source>
        <translation>The class by weeks (last %1): mean series total and mean radius</translation>
    </message>
    <message>
        <source>Все упражнения</source>
        <translation>All exercises</translation>
    </message>
    <message>
        <source>класс-%1-%2</source>
        <translation>class-%1-%2</translation>
    </message>
    <message>
        <source>Роль этого компьютера в журнале класса — только сдавать серии; журнал класса открывается на компьютере учителя.</source>
        <translation>This computer&apos;s role in the class journal is only to hand in series; the class journal opens on the teacher&apos;s computer.</translation>
    </message>
    <message>
        <source>Класс — %1</source>
        <translation>Class — %1</translation>
    </message>
    <message>
        <source>Журнал класса недоступен: %1</source>
        <translation>Class journal unavailable: %1</translation>
    </message>
    <message>
        <source>Не удалось прочесть журнал класса: %1</source>
        <translation>Could not read the class journal: %1</translation>
    </message>
    <message>
        <source>Нет в списке класса</source>
        <translation>Not on the class list</translation>
    </message>
    <message>
        <source>Учеников: %1, серий: %2.</source>
        <translation>Learners: %1, series: %2.</translation>
    </message>
    <message>
        <source>журнал класса недоступен</source>
        <translation>class journal unavailable</translation>
    </message>
    <message>
        <source>Класс %1 — %2</source>
        <translation>Class %1 — %2</translation>
    </message>
    <message>
        <source>соединение с сервером потеряно</source>
        <translation>connection to the server lost</translation>
    </message>
</context>
<context>
    <name>TClassRosterF</name>
    <message>
        <source>Список класса</source>
        <translation>Class list</translation>
    </message>
    <message>
        <source>Фамилия и имя</source>
        <translation>Surname and name</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Импорт…</source>
        <translation>Import…</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Ученики без класса</source>
        <translation>Learners without a class</translation>
    </message>
    <message>
        <source>Ученики класса «%1»</source>
        <translation>Learners of class &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Список не прочитан: %1</source>
        <translation>The list was not read: %1</translation>
    </message>
    <message>
        <source>Не удалось добавить «%1»: %2</source>
        <translation>Could not add &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Добавлен: %1</source>
        <translation>Added: %1</translation>
    </message>
    <message>
        <source>Не удалось удалить «%1»: %2</source>
        <translation>Could not remove &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Удалён из списка: %1 (его серии остаются в журнале)</source>
        <translation>Removed from the list: %1 (their series stay in the journal)</translation>
    </message>
    <message>
        <source>Список класса из файла</source>
        <translation>Class list from a file</translation>
    </message>
    <message>
        <source>Списки (*.csv *.txt);;Все файлы (*)</source>
        <translation>Lists (*.csv *.txt);;All files (*)</translation>
    </message>
    <message>
        <source>Не удалось открыть файл «%1»: %2</source>
        <translation>Could not open the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Список не добавлен: %1</source>
        <translation>The list was not added: %1</translation>
    </message>
    <message>
        <source>Имён из файла в списке: %1.</source>
        <translation>Names from the file on the list: %1.</translation>
    </message>
    <message>
        <source>Не взяты (длиннее %1 знаков): %2.</source>
        <translation>Left out (longer than %1 characters): %2.</translation>
    </message>
</context>
<context>
    <name>TDebriefF</name>
    <message>
        <source>Разбор серии</source>
        <translation>Series debrief</translation>
    </message>
    <message>
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Очки</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Где</source>
        <translation>Where</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Повтор</source>
        <translation>Replay</translation>
    </message>
    <message>
        <source>Показать, как наводилось оружие перед выбранным выстрелом</source>
        <translation>Show how the weapon was aimed before the chosen shot</translation>
    </message>
    <message>
        <source>Журнал</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Выстрелов в серии ещё нет.</source>
        <translation>No shots in the series yet.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Серия:&lt;/b&gt; выстрелов %1, сумма %2.&lt;br&gt;</source>
        <translation>&lt;b&gt;Series:&lt;/b&gt; shots %1, total %2.&lt;br&gt;</translation>
    </message>
    <message>
        <source>откроется в конце серии</source>
        <translation>shown at the end of the series</translation>
    </message>
    <message>
        <source> — между %1-й и %2-й пробоинами</source>
        <translation> — between holes %1 and %2</translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;span style=&quot;color:gray&quot;&gt;Серым — предыдущая серия.&lt;/span&gt;</source>
        <translation>&lt;br&gt;&lt;span style=&quot;color:gray&quot;&gt;In grey: the previous series.&lt;/span&gt;</translation>
    </message>
    <message>
        <source>Поставить прицельную планку на %1</source>
        <translation>Set the rear sight to %1</translation>
    </message>
    <message>
        <source>Где пробоина: расстояние от центра в ширинах кольца и направление по часам</source>
        <translation>Where the hole is: distance from the centre in ring widths and direction on the clock face</translation>
    </message>
    <message>
        <source>Мушка</source>
        <translation>Sight</translation>
    </message>
    <message>
        <source>Часть промаха от положения мушки в прорези</source>
        <translation>The part of the miss from the front sight&apos;s place in the notch</translation>
    </message>
    <message>
        <source>Удерж.</source>
        <translation>Hold</translation>
    </message>
    <message>
        <source>Часть промаха от удержания с поправкой планки</source>
        <translation>The part of the miss from the hold, with the rear sight correction</translation>
    </message>
    <message>
        <source>Инт., с</source>
        <translation>Int., s</translation>
    </message>
    <message>
        <source>Время от предыдущего выстрела, с</source>
        <translation>Time since the previous shot, s</translation>
    </message>
    <message>
        <source>След</source>
        <translation>Trace</translation>
    </message>
    <message>
        <source>Длина следа прицеливания за последнюю секунду, в ширинах кольца</source>
        <translation>Length of the aiming trace over the last second, in ring widths</translation>
    </message>
    <message>
        <source>Объявл.</source>
        <translation>Called</translation>
    </message>
    <message>
        <source>Ошибка объявления пробоины, в ширинах кольца</source>
        <translation>Error in calling the hole, in ring widths</translation>
    </message>
    <message>
        <source>Скрыть</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>Убрать разбор серии; «Разбор серии» покажет его снова</source>
        <translation>Put the debrief away; &quot;Series debrief&quot; shows it again</translation>
    </message>
    <message>
        <source>10/9, %</source>
        <translation>10/9, %</translation>
    </message>
    <message>
        <source>Доля последней секунды перед выстрелом, когда прицел стоял в десятке / в девятке (с десяткой), %</source>
        <translation>Share of the last second before the shot with the sights in the 10 / in the 9 (10 included), %</translation>
    </message>
    <message>
        <source>Пятно</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>Пятно удержания: средний радиус следа прицеливания за последнюю секунду около его центра, в ширинах кольца</source>
        <translation>Hold area: mean radius of the aiming trace over the last second around its centre, in ring widths</translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;b&gt;Устойчивость:&lt;/b&gt; в 10 — %1%, в 9 — %2% последней секунды; пятно удержания %3 ширины кольца.</source>
        <translation>&lt;br&gt;&lt;b&gt;Steadiness:&lt;/b&gt; in the 10 — %1%, in the 9 — %2% of the last second; hold area %3 ring widths.</translation>
    </message>
    <message>
        <source>Группа:</source>
        <translation>Group:</translation>
    </message>
    <message>
        <source>Эта серия — или все законченные серии сеанса одной группой, с их историей</source>
        <translation>This series — or all the finished series of the session as one group, with their history</translation>
    </message>
    <message>
        <source>эта серия</source>
        <translation>this series</translation>
    </message>
    <message>
        <source>сеанс</source>
        <translation>session</translation>
    </message>
    <message>
        <source>Время, с</source>
        <translation>Time, s</translation>
    </message>
    <message>
        <source>Время выстрела от начала отсчёта (от первого движения оружия или мушки), с</source>
        <translation>Shot time from the start of the clock (from the first movement of the weapon or the front sight), s</translation>
    </message>
    <message>
        <source>Законченных серий в сеансе ещё нет.</source>
        <translation>No finished series in the session yet.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Сеанс:&lt;/b&gt; серий %1, в группе выстрелов %2 — каждый там, куда его послала бы планка, как она стоит сейчас.&lt;br&gt;</source>
        <translation>&lt;b&gt;Session:&lt;/b&gt; series %1, shots in the group %2 — each where the rear sight, as it is set now, would have sent it.&lt;br&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Отрыв:&lt;/b&gt; %1-я пробоина — группа без неё.&lt;br&gt;</source>
        <translation>&lt;b&gt;Flyer:&lt;/b&gt; hole %1 — group without it.&lt;br&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Средняя точка попадания:&lt;/b&gt; %1 (%2; ширина кольца %3 пикс.).&lt;br&gt;</source>
        <translation>&lt;b&gt;Mean point of impact:&lt;/b&gt; %1 (%2; ring width %3 px).&lt;br&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Кучность:&lt;/b&gt; средний радиус %1 ширины кольца, наибольший разброс %2</source>
        <translation>&lt;b&gt;Grouping:&lt;/b&gt; mean radius %1 ring widths, extreme spread %2</translation>
    </message>
    <message>
        <source> — %1.&lt;br&gt;</source>
        <translation> — %1.&lt;br&gt;</translation>
    </message>
    <message>
        <source>ошибок прицеливания в среднем нет</source>
        <translation>no aiming errors on average</translation>
    </message>
    <message>
        <source>мушка увела в среднем %1</source>
        <translation>the front sight pulled on average %1</translation>
    </message>
    <message>
        <source>&lt;b&gt;Причины:&lt;/b&gt; %1 (разброс %2), удержание с поправкой — %3 (разброс %4).</source>
        <translation>&lt;b&gt;Causes:&lt;/b&gt; %1 (spread %2), hold with correction — %3 (spread %4).</translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;b&gt;Серии сеанса:&lt;/b&gt;&lt;table cellspacing=&quot;0&quot; cellpadding=&quot;2&quot;&gt;&lt;tr&gt;&lt;th align=&quot;left&quot;&gt;№&lt;/th&gt;&lt;th align=&quot;right&quot;&gt;Сумма&lt;/th&gt;&lt;th align=&quot;right&quot;&gt;Ср. радиус&lt;/th&gt;&lt;th align=&quot;right&quot;&gt;В 10/9, %&lt;/th&gt;&lt;th align=&quot;right&quot;&gt;Отрывы&lt;/th&gt;&lt;/tr&gt;</source>
        <translation>&lt;br&gt;&lt;b&gt;Series of the session:&lt;/b&gt;&lt;table cellspacing=&quot;0&quot; cellpadding=&quot;2&quot;&gt;&lt;tr&gt;&lt;th align=&quot;left&quot;&gt;No.&lt;/th&gt;&lt;th align=&quot;right&quot;&gt;Total&lt;/th&gt;&lt;th align=&quot;right&quot;&gt;Mean radius&lt;/th&gt;&lt;th align=&quot;right&quot;&gt;In 10/9, %&lt;/th&gt;&lt;th align=&quot;right&quot;&gt;Flyers&lt;/th&gt;&lt;/tr&gt;</translation>
    </message>
    <message>
        <source>Отрыв: группа и средняя точка — без этой пробоины</source>
        <translation>Flyer: group and mean point without this hole</translation>
    </message>
    <message>
        <source>0 (после времени)</source>
        <translation>0 (after time)</translation>
    </message>
    <message>
        <source>Выстрел после времени не засчитан (по пробоине — %1)</source>
        <translation>Shot after time, not counted (by the hole: %1)</translation>
    </message>
    <message>
        <source>&lt;b&gt;Сеанс:&lt;/b&gt; серий %1; в группе — последние %2 выстрелов, каждый там, куда его послала бы планка, как она стоит сейчас.&lt;br&gt;</source>
        <translation>&lt;b&gt;Session:&lt;/b&gt; series %1; in the group the last %2 shots, each where the rear sight, as it is set now, would have sent it.&lt;br&gt;</translation>
    </message>
    <message>
        <source>%1-я</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>&lt;b&gt;Отрывы:&lt;/b&gt; %1 и %2 пробоины — группа без них.&lt;br&gt;</source>
        <translation>&lt;b&gt;Flyers:&lt;/b&gt; holes %1 and %2 — group without them.&lt;br&gt;</translation>
    </message>
</context>
<context>
    <name>THelpF</name>
    <message>
        <source>Инструкции</source>
        <translation>Instructions</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>Memo</translation>
    </message>
    <message>
        <source>Файл инструкций не найден</source>
        <translation>Instructions file not found</translation>
    </message>
</context>
<context>
    <name>TJournalF</name>
    <message>
        <source>Журнал</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Стрелок:</source>
        <translation>Shooter:</translation>
    </message>
    <message>
        <source>Экспорт в CSV…</source>
        <translation>Export to CSV…</translation>
    </message>
    <message>
        <source>PDF серии…</source>
        <translation>Series PDF…</translation>
    </message>
    <message>
        <source>PDF дня…</source>
        <translation>Day PDF…</translation>
    </message>
    <message>
        <source>журнал</source>
        <translation>journal</translation>
    </message>
    <message>
        <source>-серия.pdf</source>
        <translation>-series.pdf</translation>
    </message>
    <message>
        <source>-день.pdf</source>
        <translation>-day.pdf</translation>
    </message>
    <message>
        <source>серии читаются…</source>
        <translation>reading the series…</translation>
    </message>
    <message>
        <source>журнал недоступен: %1</source>
        <translation>journal unavailable: %1</translation>
    </message>
    <message>
        <source>серий: %1 (только просмотр: %2)</source>
        <translation>series: %1 (view only: %2)</translation>
    </message>
    <message>
        <source>серий: %1</source>
        <translation>series: %1</translation>
    </message>
    <message>
        <source>(без имени)</source>
        <translation>(no name)</translation>
    </message>
    <message>
        <source>%1: %2 (%3), сумма %4. СТП %5; средний радиус %6, наибольший разброс %7 ширины кольца.%8</source>
        <translation>%1: %2 (%3), total %4. MPI %5; mean radius %6, extreme spread %7 ring widths.%8</translation>
    </message>
    <message>
        <source>большая мишень</source>
        <translation>large target</translation>
    </message>
    <message>
        <source>маленькая мишень</source>
        <translation>small target</translation>
    </message>
    <message>
        <source> Упражнение: </source>
        <translation> Exercise: </translation>
    </message>
    <message>
        <source>журнал недоступен</source>
        <translation>journal unavailable</translation>
    </message>
    <message>
        <source>серия не выбрана</source>
        <translation>no series chosen</translation>
    </message>
    <message>
        <source>Серия стрелка %1 — %2</source>
        <translation>Series of shooter %1 — %2</translation>
    </message>
    <message>
        <source>Журнал стрелка %1 — %2</source>
        <translation>Journal of shooter %1 — %2</translation>
    </message>
    <message>
        <source>0 (после времени)</source>
        <translation>0 (after time)</translation>
    </message>
    <message>
        <source>На время: %1 с из %2; после времени — %3.</source>
        <translation>Timed: %1 s of %2; after time: %3.</translation>
    </message>
    <message>
        <source>Класс…</source>
        <translation>Class…</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Класс</source>
        <translation>Class</translation>
    </message>
</context>
<context>
    <name>TJournalKeeper</name>
    <message>
        <source>серию</source>
        <translation>series</translation>
    </message>
    <message>
        <source>серии</source>
        <translation>series</translation>
    </message>
    <message>
        <source>серий</source>
        <translation>series</translation>
    </message>
    <message>
        <source>Не удалось сохранить %1 %2: %3</source>
        <translation>Could not save %1 %2: %3</translation>
    </message>
    <message>
        <source>Журнал недоступен: %1: %2</source>
        <translation>Journal unavailable: %1: %2</translation>
    </message>
    <message>
        <source>Тренироваться можно и без журнала; серии, которые не удалось записать, будут записаны, когда журнал станет доступен.</source>
        <translation>You can train without the journal too; the series that could not be written will be written when the journal is available.</translation>
    </message>
    <message>
        <source>Журнал класса недоступен: %1; серии сохраняются на этом компьютере</source>
        <translation>Class journal unavailable: %1; the series are kept on this computer</translation>
    </message>
    <message>
        <source>Журнал класса не принял серию: %1. Серия сохранена на этом компьютере и будет отправлена снова, когда список класса изменится.</source>
        <translation>The class journal did not accept a series: %1. The series is kept on this computer and will be sent again when the class list changes.</translation>
    </message>
</context>
<context>
    <name>TLesson</name>
    <message>
        <source>без имени</source>
        <translation>no name</translation>
    </message>
</context>
<context>
    <name>TMainF</name>
    <message>
        <source>Vimbra 1.1 (Тирвана)</source>
        <translation>Vimbra 1.1 (Tirvana)</translation>
    </message>
    <message>
        <source>color: #0000ff;</source>
        <translation>color: #0000ff;</translation>
    </message>
    <message>
        <source>Последний выстрел:</source>
        <translation>Last shot:</translation>
    </message>
    <message>
        <source>Сумма серии:</source>
        <translation>Series total:</translation>
    </message>
    <message>
        <source>Сделано выстрелов:</source>
        <translation>Shots fired:</translation>
    </message>
    <message>
        <source>Пример правильного прицеливания</source>
        <translation>Correct sight picture</translation>
    </message>
    <message>
        <source>Настройка прицельной планки</source>
        <translation>Rear sight adjustment</translation>
    </message>
    <message>
        <source>Диаметр чёрного круга соответствует</source>
        <translation>Black circle matches ring</translation>
    </message>
    <message>
        <source>Инструкции</source>
        <translation>Instructions</translation>
    </message>
    <message>
        <source>Размер мишени</source>
        <translation>Target size</translation>
    </message>
    <message>
        <source>большая</source>
        <translation>large</translation>
    </message>
    <message>
        <source>маленькая</source>
        <translation>small</translation>
    </message>
    <message>
        <source>&quot;Лазерный прицел&quot;</source>
        <translation>&quot;Laser sight&quot;</translation>
    </message>
    <message>
        <source>О программе...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Разбор серии</source>
        <translation>Series debrief</translation>
    </message>
    <message>
        <source>Журнал</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Упражнение</source>
        <translation>Exercise</translation>
    </message>
    <message>
        <source>Свободная стрельба</source>
        <translation>Free shooting</translation>
    </message>
    <message>
        <source>Кучность</source>
        <translation>Grouping</translation>
    </message>
    <message>
        <source>Приведение к нормальному бою</source>
        <translation>Zeroing</translation>
    </message>
    <message>
        <source>Объявление пробоины</source>
        <translation>Calling the shot</translation>
    </message>
    <message>
        <source>Серия закончена!</source>
        <translation>Series finished!</translation>
    </message>
    <message>
        <source>background-color: #ffffff; color: #000000;</source>
        <translation>background-color: #ffffff; color: #000000;</translation>
    </message>
    <message>
        <source>Стрельба на время</source>
        <translation>Timed fire</translation>
    </message>
    <message>
        <source>Время: %1 с из %2</source>
        <translation>Time: %1 s of %2</translation>
    </message>
    <message>
        <source>Следующий стрелок</source>
        <translation>Next shooter</translation>
    </message>
    <message>
        <source>Стрелок: не выбран</source>
        <translation>Shooter: not chosen</translation>
    </message>
    <message>
        <source>Стрелок: %1</source>
        <translation>Shooter: %1</translation>
    </message>
    <message>
        <source>Стрелок: %1 (%2)</source>
        <translation>Shooter: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>TProgressChart</name>
    <message>
        <source>Сумма</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Средний радиус</source>
        <translation>Mean radius</translation>
    </message>
    <message>
        <source>скользящее среднее по %1</source>
        <translation>moving average over %1</translation>
    </message>
    <message>
        <source>очки</source>
        <translation>points</translation>
    </message>
    <message>
        <source>ширины кольца</source>
        <translation>ring widths</translation>
    </message>
    <message>
        <source>Серий пока нет</source>
        <translation>No series yet</translation>
    </message>
    <message>
        <source>№</source>
        <translation>No.</translation>
    </message>
</context>
<context>
    <name>TSeriesTableModel</name>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Сумма</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Ср. радиус</source>
        <translation>Mean radius</translation>
    </message>
    <message>
        <source>Поправка</source>
        <translation>Correction</translation>
    </message>
    <message>
        <source>Доля последней секунды перед выстрелом, когда прицел стоял в десятке / в девятке (с десяткой), %: среднее по выстрелам серии</source>
        <translation>Share of the last second before the shot with the sights in the 10 / in the 9 (10 included), %: mean over the series&apos; shots</translation>
    </message>
    <message>
        <source>Пятно удержания: средний радиус следа прицеливания за последнюю секунду около его центра, в ширинах кольца: среднее по выстрелам серии</source>
        <translation>Hold area: mean radius of the aiming trace over the last second around its centre, in ring widths: mean over the series&apos; shots</translation>
    </message>
    <message>
        <source>10/9, %</source>
        <translation>10/9, %</translation>
    </message>
    <message>
        <source>Пятно</source>
        <translation>Area</translation>
    </message>
</context>
<context>
    <name>TShooterF</name>
    <message>
        <source>Кто стреляет?</source>
        <translation>Who is shooting?</translation>
    </message>
    <message>
        <source>Класс:</source>
        <translation>Class:</translation>
    </message>
    <message>
        <source>Найти по имени</source>
        <translation>Find by name</translation>
    </message>
    <message>
        <source>Фамилия и имя:</source>
        <translation>Surname and name:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
