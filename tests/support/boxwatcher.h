// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QDeadlineTimer>
#include <QImage>
#include <QMessageBox>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace TestSupport {

// What a modal message box showed before it was closed.
struct BoxSeen {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat textFormat = Qt::AutoText;
    QStringList buttons;
    // What a screen reader reads from the box: its role, name and value, and the texts of the
    // labels it shows.
    QAccessible::Role role = QAccessible::NoRole;
    QString accessibleName;
    QString accessibleValue;
    QStringList labels;
    // The window the box belongs to, and where it opened on the screen, its frame included.
    QWindow *transientParent = nullptr;
    QRect frame;
    // The box as it was drawn, when the watcher keeps pictures.
    QImage picture;

    // Whether the text was shown as written, not read as markup.
    bool ShownLiterally() const;
};

// While it lives, records every message box the moment it is shown and closes it from the event
// loop that the box runs, by clicking its first button as a user would, or with a key.
class BoxWatcher : public QObject {
    Q_OBJECT
public:
    BoxWatcher();
    ~BoxWatcher() override;

    // The boxes seen since the last call.
    std::vector<BoxSeen> Take();
    // From now on each box is closed only once it is the active window, and its picture kept,
    // so that it is drawn as the user sees it.
    void KeepPictures() { keepPictures_ = true; }
    // From now on each box is closed with this key, as a keyboard user closes it: pressed once,
    // when the box is the active modal widget and has the keyboard. A box that the key leaves
    // open is closed by its button and fails the test.
    void CloseByKey(Qt::Key key) { closeKey_ = key; }

    // How long a box is given to become the active window before it is closed by its button and
    // the test fails.
    static constexpr int PatienceMs = 5000;

    std::vector<BoxSeen> seen;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Closes the box once it is ready for it and, after that, once what its activation queued
    // has run (settled).
    void Close(QMessageBox *box, QDeadlineTimer deadline, bool settled = false);
    void Record(QMessageBox *box);
    static void SendKey(QMessageBox *box, Qt::Key key);
    static void GiveUp(QMessageBox *box, const QString &why);

    bool keepPictures_ = false;
    std::optional<Qt::Key> closeKey_;
};

} // namespace TestSupport
