#include "support/DialogFixtures.h"

#include "nodeconf/ConnectionOps.h"
#include "nodeconf/DialupOps.h"

namespace olk::test {

QAbstractButton* buttonOf(const editor::NodePanelDialog& dialog, Id id) {
    return qobject_cast<QAbstractButton*>(dialog.control(id));
}

void click(const editor::NodePanelDialog& dialog, Id id) {
    if (QAbstractButton* b = buttonOf(dialog, id)) b->click();
}

QLineEdit* edit(const editor::NodePanelDialog& dialog, Id id) {
    return qobject_cast<QLineEdit*>(dialog.control(id));
}

QComboBox* combo(const editor::NodePanelDialog& dialog, Id id) {
    return qobject_cast<QComboBox*>(dialog.control(id));
}

void choose(const editor::NodePanelDialog& dialog, Id id, const char* item) {
    QComboBox* box = combo(dialog, id);
    box->setCurrentIndex(box->findText(QString::fromLatin1(item)));
}

bool isChecked(const editor::NodePanelDialog& dialog, Id id) {
    const QAbstractButton* b = buttonOf(dialog, id);
    return b && b->isChecked();
}

bool isShown(const editor::NodePanelDialog& dialog, Id id) {
    const QWidget* w = dialog.control(id);
    return w && w->isVisibleTo(&dialog);
}

nodeconf::ConnectionEntry connection(char originLetter, int card, int channel, int destNode, char destLetter,
                                     int destCard, int destChannel, bool interval, bool stateChange) {
    nodeconf::ConnectionEntry e;
    nodeconf::makeConnection(e, 0, originLetter, card, channel, destNode, destLetter, destCard, destChannel);
    nodeconf::setOnInterval(e, interval);
    nodeconf::setStateChange(e, stateChange);
    return e;
}

nodeconf::DialupConnection dialup(int number, int channel) {
    nodeconf::DialupConnection e;
    nodeconf::makeDialup(e, 'd', 1, channel, number, 5, 'D', 1, channel);
    nodeconf::setDialInterval(e, 30);
    return e;
}

} // namespace olk::test
