/*
 * Runs the command-line options that need no window. RunCommand looks only at the first argument
 * and returns std::nullopt when there is none or it is not a known option, which leaves it to the
 * caller. Otherwise it makes a core Qt application, installs the translation and returns the
 * chosen command's exit code. Both journal commands take an optional service name as the second
 * argument, and only the check falls back to the shared [Journal] Service setting. Each command
 * writes its report to standard output and returns 0, or 1 when the server cannot be opened.
 */
#include "app/commands.h"

#include "base/version.h"
#include "journal/classserver.h"
#include "journal/journalstore.h"
#include "platform/settingsfile.h"
#include "platform/translation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <cstring>

namespace {

// Gives tr() the context Commands, so these texts are looked up under that context in the
// translation files.
struct CommandTexts {
    Q_DECLARE_TR_FUNCTIONS(Commands)
};

QString configuredService()
{
    return ReadSharedSetting(QStringLiteral("Journal"), QStringLiteral("Service"));
}

// Whether this computer reaches the class journal, as the program would,
// and what it may do there.
int checkClassJournal(const QString &given)
{
    QTextStream out(stdout);
    const QString service = given.isEmpty() ? configuredService() : given;
    // This branch is reached only when neither the argument nor the setting names a service. The
    // empty name is still passed to ClassServer, and the message says the libpq environment
    // variables decide the connection.
    if (service.isEmpty() && given.isEmpty())
        out << CommandTexts::tr("Журнал класса не настроен: в [Journal] Service файла настроек нет службы (%1)."
                                " Проверяю подключение по переменным окружения libpq.")
                   .arg(SettingsReadPath())
            << '\n';
    else
        out << CommandTexts::tr("Служба подключения: %1").arg(service) << '\n';
    ClassServer server(service);
    QString reason;
    // A failed Open ends the check with exit code 1 and prints the reason Open filled in, because
    // every later line needs the connection.
    if (!server.Open(&reason)) {
        out << CommandTexts::tr("Журнал класса недоступен: %1").arg(reason) << '\n';
        return 1;
    }
    out << CommandTexts::tr("Подключено: %1").arg(server.Describe()) << '\n';
    out << CommandTexts::tr("Схема журнала класса: версия %1").arg(server.ServerVersion()) << '\n';
    // A roster that cannot be read is reported but does not fail the check, so the exit code stays
    // 0.
    if (const std::optional<ClassRoster> roster = server.Roster(&reason))
        out << CommandTexts::tr("Список класса: учеников — %1, классов — %2")
                   .arg(roster->Learners().size())
                   .arg(roster->Classes().size())
            << '\n';
    else
        out << CommandTexts::tr("Список класса не читается: %1").arg(reason) << '\n';
    out << (server.MayReadClass() ? CommandTexts::tr("Права: учителя (видит серии всего класса)")
                                  : CommandTexts::tr("Права: ученика (добавляет серии)"))
        << '\n';
    // What this user's journal still has to send.
    JournalStore journal;
    // The local journal is opened only if its file exists, and then read-only with only its header
    // checked, so the check never creates or changes it. If it fails to open, the outbox line is
    // silently left out.
    if (QFileInfo::exists(JournalStore::DefaultPath())
        && journal.Open(JournalStore::DefaultPath(), &reason, nullptr, JournalStore::Check::Header,
                        JournalStore::Access::ReadOnly))
        out << CommandTexts::tr("Ждут отправки с этого компьютера: %1").arg(journal.OutboxSize()) << '\n';
    return 0;
}

// Creates or brings up to date the class journal's schema, as the role the
// connection logs in as (the database's owner or a superuser).
int setUpClassJournal(const QString &given)
{
    QTextStream out(stdout);
    // Unlike the check, the given name is used as it is, with no fallback to the configured
    // service. Open is the only call that can fail here, and its success is reported with
    // ServerVersion and Describe.
    ClassServer server(given);
    QString reason;
    if (!server.Open(&reason)) {
        out << CommandTexts::tr("Не удалось подготовить журнал класса: %1").arg(reason) << '\n';
        return 1;
    }
    out << CommandTexts::tr("Журнал класса готов: схема версии %1; %2").arg(server.ServerVersion()).arg(server.Describe())
        << '\n';
    return 0;
}

int printHelp()
{
    QTextStream out(stdout);
    out << CommandTexts::tr("Использование: vimbra [ПАРАМЕТР]") << '\n'
        << CommandTexts::tr("Электронный тренажёр для начального обучения прицеливанию с открытым прицелом.") << '\n'
        << CommandTexts::tr("Без параметров открывает окно тренажёра.") << "\n\n"
        << CommandTexts::tr("  --help                          показать эту справку и выйти") << '\n'
        << CommandTexts::tr("  --version                       показать версию и выйти") << '\n'
        << CommandTexts::tr("  --check-class-journal [СЛУЖБА]  проверить, доступен ли журнал класса") << '\n'
        << CommandTexts::tr("  --class-journal-setup [СЛУЖБА]  создать или обновить схему журнала класса\n"
                            "                                  (от имени владельца базы данных)")
        << "\n\n"
        << CommandTexts::tr("Настройки: %1").arg(SettingsPath()) << '\n';
    // Printed only when the file read differs from the file written, which happens for a user who
    // has no settings file of their own yet.
    if (SettingsReadPath() != SettingsPath())
        out << CommandTexts::tr("Начальные настройки: %1").arg(SettingsReadPath()) << '\n';
    out << CommandTexts::tr("Журнал: %1").arg(JournalStore::DefaultPath()) << '\n'
        << CommandTexts::tr("Подробнее: man vimbra") << '\n';
    return 0;
}

int printVersion()
{
    QTextStream(stdout) << "Vimbra " << ProgramVersion() << '\n';
    return 0;
}

} // namespace

// Only argv[1] is compared, exactly and case-sensitively, so "--HELP" or "--help=x" give
// std::nullopt like any unknown argument.
std::optional<int> RunCommand(int argc, char *argv[])
{
    if (argc < 2)
        return std::nullopt;
    const auto is = [&](const char *option) { return std::strcmp(argv[1], option) == 0; };
    const bool help = is("--help") || is("-h");
    const bool version = is("--version");
    const bool check = is("--check-class-journal");
    const bool setUp = is("--class-journal-setup");
    if (!help && !version && !check && !setUp)
        return std::nullopt;
    // No display is needed: only the core of Qt, in the user's language.
    QCoreApplication app(argc, argv);
    InstallTranslation();
    if (help)
        return printHelp();
    if (version)
        return printVersion();
    // argv[2] is decoded in the local 8-bit encoding, and any further arguments are ignored.
    const QString service = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    return check ? checkClassJournal(service) : setUpClassJournal(service);
}
