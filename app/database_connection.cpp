/*
 * Reads the connection string from the settings file and opens the data module's connection with
 * the administrator's account. ConnectDatabase() reports the refusals and connection errors it
 * catches through the message service and condenses them into a ConnectResult, so its caller only
 * decides whether to go on, stay or quit.
 */
#include "app/database_connection.h"

#include "app/outside_programs.h"
#include "core/data/data_module.h"
#include "core/db/database_settings.h"
#include "core/db/db_error.h"
#include "core/db/firebird_client.h"
#include "core/platform/ini_file.h"
#include "core/platform/message_service.h"
#include "core/platform/program_paths.h"

QString loginConnectionString(const QString& programRoot)
{
    const IniFile settings = DatabaseSettings::readSettingsFile(DatabaseSettings::settingsFile(programRoot));
    return DatabaseSettings::loginConnectionString(settings, programRoot);
}

ConnectResult ConnectDatabase(TDmod& dmod, MessageService& messages, const QString& programRoot)
{
    // The login can be tried repeatedly, so each attempt first drops what an earlier one opened.
    dmod.disconnect();
    try {
        // The settings and the password are read inside the try and on every call, so a corrected
        // file takes effect at the next attempt.
        dmod.connect(loginConnectionString(programRoot),
                     ConnectOptions()
                         .user(FirebirdClient::administratorUser())
                         .password(FirebirdClient::administratorPassword(programRoot)));
        return ConnectResult::Connected;
    } catch (const FirebirdClient::PasswordFileRefused& e) {
        // Another database path would not help: the cause is shown as it is.
        messages.error(QStringLiteral("Veri Tabanı Bağlantı Hatası"), e.message());
        return ConnectResult::NotConnected;
    } catch (const DatabaseSettings::SettingsFileRefused& e) {
        messages.error(QStringLiteral("Veri Tabanı Bağlantı Hatası"), e.message());
        return ConnectResult::NotConnected;
    } catch (const DbError&) {
        // The engine's own text is not shown; the one question covers every cause.
    }
    const QString caption = QStringLiteral("Veri Tabanı Bağlantı Hatası");
    const QString text =
        QStringLiteral("Veri Tabanı Bağlantı Hatası.: Veri tabanının belirtildiği yol yanlış veya "
                       "server kapalı.Veri tabanının yolunu şimdi belirtmek istermisiniz..?");
    if (!messages.askYesNo(caption, text))
        return ConnectResult::Quit;
    OutsidePrograms::start(messages, OutsidePrograms::settingsTool(programRoot));
    // Nothing is retried here after the tool is started; the user has to start the next attempt.
    return ConnectResult::NotConnected;
}
