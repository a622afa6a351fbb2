/*
 * Keeps the results server's connection fields in the program's settings and edits them in a panel
 * whose check runs on a worker thread. loadResultsServer and saveResultsServer read and write the
 * fields only, never a password. The panel's save writes a typed password into libpq's password
 * file first and only then the fields, so a failed password write leaves the settings as they
 * were. check copies the trimmed fields and the typed password, runs tryServer on checker_, and
 * its answer comes back to the window's thread through a queued call to showCheck. The dialog
 * calls save on accept.
 */
#include "results_server_panel.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "results/password_file.h"
#include "results/pg_connection.h"

namespace {

// Every key lives under this group; loading and saving must agree on it or the fields would not be
// found again.
const char* const kGroup = "ResultsServer";

QString qs(const std::string& text) { return QString::fromStdString(text); }
// Trimmed, so a stray blank typed around "db" does not become part of the database name.
std::string text(const QLineEdit* edit) { return edit->text().trimmed().toStdString(); }

// What "Проверить" does, off the window's thread: connect and ask one thing.
// A typed password is tried from a password file of its own, so nothing is kept
// before "Сохранить".
std::pair<bool, QString> tryServer(results::ServerSettings server, const std::string& password) {
    // Declared before the try, so the folder outlives the connection; it is removed with the
    // password file in it when the function returns.
    QTemporaryDir folder;
    try {
        // An empty password leaves server.passwordFile as the caller's settings had it.
        if (!password.empty()) {
            server.passwordFile = QDir(folder.path()).filePath("pgpass").toStdString();
            results::savePassword(server.passwordFile, {server.host, server.port, server.database, server.user},
                                  password);
        }
        results::PgConnection connection(server);
        // A query proves that the login and the database were accepted, not only that a socket
        // opened.
        connection.query("SELECT 1");
        return {true, "Соединение с сервером результатов установлено"};
    } catch (const std::exception& e) {
        return {false, qs(e.what())};
    }
}

}  // namespace

// A key never written reads as an empty string, so a fresh store gives settings with every field
// empty.
results::ServerSettings loadResultsServer(QSettings& store) {
    store.beginGroup(kGroup);
    results::ServerSettings server;
    server.connection = store.value("connection").toString().toStdString();
    server.host = store.value("host").toString().toStdString();
    server.port = store.value("port").toString().toStdString();
    server.database = store.value("database").toString().toStdString();
    server.user = store.value("user").toString().toStdString();
    store.endGroup();
    return server;
}

void saveResultsServer(QSettings& store, const results::ServerSettings& server) {
    store.beginGroup(kGroup);
    store.setValue("connection", qs(server.connection));
    store.setValue("host", qs(server.host));
    store.setValue("port", qs(server.port));
    store.setValue("database", qs(server.database));
    store.setValue("user", qs(server.user));
    store.endGroup();
    // Writes to permanent storage now rather than when the store is next synchronised or
    // destroyed.
    store.sync();
}

ResultsServerPanel::ResultsServerPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("resultsServerPanel");
    auto makeEdit = [this](const char* name, const QString& accessibleName, const QString& hint) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setAccessibleName(accessibleName);
        edit->setPlaceholderText(hint);
        edit->setClearButtonEnabled(true);
        return edit;
    };
    connection_ = makeEdit("serverConnection", "Строка соединения или имя службы",
                           "host=… dbname=…, postgresql://… или service=…");
    host_ = makeEdit("serverHost", "Сервер", "имя или адрес сервера");
    port_ = makeEdit("serverPort", "Порт", "5432");
    // Only whole numbers from 1 to 65535 are accepted, but the field can still be left empty,
    // which settings() passes on as an empty port.
    port_->setValidator(new QIntValidator(1, 65535, port_));
    database_ = makeEdit("serverDatabase", "База данных", "");
    user_ = makeEdit("serverUser", "Пользователь", "");
    // setSettings never fills this field, so it is empty until typed; save and check both take an
    // empty password as "leave the stored one".
    password_ = makeEdit("serverPassword", "Пароль", "не меняется, пока поле пустое");
    password_->setEchoMode(QLineEdit::Password);

    auto* form = new QFormLayout;
    form->addRow("Строка соединения:", connection_);
    form->addRow("Сервер:", host_);
    form->addRow("Порт:", port_);
    form->addRow("База данных:", database_);
    form->addRow("Пользователь:", user_);
    form->addRow("Пароль:", password_);

    auto* note = new QLabel(
        "Пока сервер не задан, результаты тестов хранятся только на этом компьютере. "
        "Заполненные поля дополняют строку соединения. Пароль хранится в файле паролей "
        "PostgreSQL (~/.pgpass, доступен только вам), а не в настройках программы.",
        this);
    note->setWordWrap(true);

    checkButton_ = new QPushButton("Проверить", this);
    checkButton_->setObjectName("serverCheck");
    checkButton_->setAccessibleName("Проверить соединение с сервером результатов");
    checkText_ = new QLabel(this);
    checkText_->setObjectName("serverCheckText");
    checkText_->setAccessibleName("Итог проверки соединения");
    checkText_->setWordWrap(true);
    checkText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for libpq's words in the message from the start: the fields above keep
    // their height when a long answer comes.
    checkText_->setMinimumHeight(checkText_->fontMetrics().lineSpacing() * 5);
    checkText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* checkRow = new QHBoxLayout;
    checkRow->addWidget(checkButton_, 0, Qt::AlignTop);
    checkRow->addWidget(checkText_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addLayout(checkRow);
    connect(checkButton_, &QPushButton::clicked, this, &ResultsServerPanel::check);
}

// Waits for a running check; the reply it queued for this panel is then dropped.
ResultsServerPanel::~ResultsServerPanel() {
    if (checker_.joinable()) checker_.join();
}

void ResultsServerPanel::setSettings(const results::ServerSettings& server) {
    connection_->setText(qs(server.connection));
    host_->setText(qs(server.host));
    port_->setText(qs(server.port));
    database_->setText(qs(server.database));
    user_->setText(qs(server.user));
}

// The password is read separately through password(), so these settings can be stored without it.
results::ServerSettings ResultsServerPanel::settings() const {
    results::ServerSettings server;
    server.connection = text(connection_);
    server.host = text(host_);
    server.port = text(port_);
    server.database = text(database_);
    server.user = text(user_);
    return server;
}

QString ResultsServerPanel::password() const { return password_->text(); }

// The password goes first: if it cannot be written, the function returns before saveResultsServer
// and the stored fields stay unchanged.
bool ResultsServerPanel::save(QSettings& store, QString& error) {
    const results::ServerSettings server = settings();
    if (!password_->text().isEmpty()) {
        try {
            results::savePassword(results::defaultPasswordFile(),
                                  {server.host, server.port, server.database, server.user},
                                  password_->text().toStdString());
        } catch (const std::exception& e) {
            error = qs(e.what());
            return false;
        }
    }
    saveResultsServer(store, server);
    return true;
}

QString ResultsServerPanel::checkMessage() const { return checkText_->text(); }

void ResultsServerPanel::check() {
    // A click while a check runs does nothing; the button is disabled too, but check is also a
    // public slot.
    if (checking_) return;
    const results::ServerSettings server = settings();
    // With nothing to connect to, the answer is given at once and no thread starts.
    if (!server.isSet()) {
        showCheck(false, "Сервер не задан: укажите сервер или строку соединения");
        return;
    }
    // Assigning to a thread object that is still joinable would terminate the program, so the last
    // worker is joined first; it has already posted its reply, so this wait is short.
    if (checker_.joinable()) checker_.join();
    checking_ = true;
    checkButton_->setEnabled(false);
    checkText_->setText("Соединение с сервером…");
    // The thread is joined before the panel goes (destructor), so `this` outlives
    // it; a reply posted to a panel already gone is dropped by Qt.
    checker_ = std::thread([this, server, password = password_->text().toStdString()] {
        const auto [ok, message] = tryServer(server, password);
        // The structured bindings are copied into named captures; the lambda then runs on the
        // panel's thread, where widgets may be changed.
        QMetaObject::invokeMethod(this, [this, ok = ok, message = message] { showCheck(ok, message); },
                                  Qt::QueuedConnection);
    });
}

// Runs on the window's thread, whether called by check directly or through the worker's queued
// call.
void ResultsServerPanel::showCheck(bool ok, const QString& message) {
    checking_ = false;
    checkButton_->setEnabled(true);
    // libpq's own words come on several indented lines.
    const QString said = message.simplified();
    checkText_->setText(said);
    checkText_->setAccessibleDescription(said);
    emit checked(ok, said);
}

ResultsServerDialog::ResultsServerDialog(QSettings& store, QWidget* parent) : QDialog(parent), store_(store) {
    setObjectName("resultsServerDialog");
    setWindowTitle("Сервер результатов");
    panel_ = new ResultsServerPanel(this);
    // The password field stays empty: the stored password is not shown.
    panel_->setSettings(loadResultsServer(store));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Save)->setText("Сохранить");
    buttons->button(QDialogButtonBox::Save)->setObjectName("serverSave");
    buttons->button(QDialogButtonBox::Cancel)->setText("Отмена");
    connect(buttons, &QDialogButtonBox::accepted, this, &ResultsServerDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ResultsServerDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel_);
    layout->addWidget(buttons);
    // 560 pixels wide, as tall as the layout asks.
    resize(560, sizeHint().height());
}

// On failure the warning shows and the dialog stays open with what was typed; only a successful
// save closes it.
void ResultsServerDialog::accept() {
    QString error;
    if (!panel_->save(store_, error)) {
        QMessageBox::warning(this, "Сервер результатов", error);
        return;
    }
    QDialog::accept();
}
