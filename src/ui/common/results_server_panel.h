#pragma once
#include <QDialog>
#include <QString>
#include <QWidget>
#include <thread>

#include "results/server_settings.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSettings;

// Where finished tests go, as the program's settings keep it (group
// "ResultsServer"). Nothing set: results stay in this PC's own file. The password
// is never among the settings: it lives in libpq's password file.
results::ServerSettings loadResultsServer(QSettings& store);
void saveResultsServer(QSettings& store, const results::ServerSettings& server);

// "Сервер результатов": host, port, database, user and password, or a libpq
// connection string / service name, with "Проверить", which tries the connection
// off the window's thread and says in Russian what came of it.
class ResultsServerPanel : public QWidget {
    Q_OBJECT
public:
    explicit ResultsServerPanel(QWidget* parent = nullptr);
    // Waits for a check still running (bounded by the connection timeout).
    ~ResultsServerPanel() override;

    void setSettings(const results::ServerSettings& server);
    // The fields as typed, trimmed; the password is not among them.
    results::ServerSettings settings() const;
    QString password() const;

    // Writes the fields into `store` and a typed password into the password file.
    // False, with the Russian reason in `error`, when the password could not be kept.
    bool save(QSettings& store, QString& error);

    // What the last check said; empty before the first one ends.
    QString checkMessage() const;
    bool checking() const { return checking_; }

public slots:
    void check();

signals:
    void checked(bool ok, const QString& message);

private:
    void showCheck(bool ok, const QString& message);

    QLineEdit* connection_;
    QLineEdit* host_;
    QLineEdit* port_;
    QLineEdit* database_;
    QLineEdit* user_;
    QLineEdit* password_;
    QPushButton* checkButton_;
    QLabel* checkText_;
    std::thread checker_;
    bool checking_ = false;
};

// The panel with "Сохранить" and "Отмена", reading and writing `store`.
class ResultsServerDialog : public QDialog {
    Q_OBJECT
public:
    explicit ResultsServerDialog(QSettings& store, QWidget* parent = nullptr);
    ResultsServerPanel* panel() const { return panel_; }

public slots:
    void accept() override;

private:
    QSettings& store_;
    ResultsServerPanel* panel_;
};
