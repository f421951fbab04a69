/*
 * Drives a NodePanelDialog by control id for the editor tests, and builds the tree numbers and
 * records they feed it. Button, edit and combo lookups go through a qobject_cast, which gives null
 * for a control of another class; click and isChecked put up with that, while choose needs a real
 * combo box.
 */
#include "support/DialogFixtures.h"

#include "catalogue/ModuleTree.h"
#include "nodeconf/ConnectionOps.h"
#include "nodeconf/DialupOps.h"

namespace olk::test {

// The dialog keeps a reference to shown, so the vector has to outlive any error report.
void collectErrors(editor::NodePanelDialog& dialog, std::vector<Shown>& shown) {
    dialog.setErrorFunction([&shown](const QString& text, const QString& caption, int) {
        shown.push_back({text, caption});
    });
}

namespace {
// Packs the letter, card and channel into one byte each below the tag. For 'a' (97), card 1,
// channel 2 the sum is 97 * 65536 + 256 + 2 = 0x610102, plus the tag. A card or channel above 255
// would spill into the next field.
std::uint32_t treeNode(std::uint32_t tag, char letter, int card, int channel) {
    return tag + static_cast<std::uint32_t>(static_cast<unsigned char>(letter)) * 65536u +
           static_cast<std::uint32_t>(card) * 256u + static_cast<std::uint32_t>(channel);
}
} // namespace

std::uint32_t endpointNode(char letter, int card, int channel) {
    return treeNode(catalogue::kModuleEndpointTag, letter, card, channel);
}

std::uint32_t groupNode(char letter, int card, int channelCount) {
    return treeNode(catalogue::kModuleGroupTag, letter, card, channelCount);
}

QTreeWidgetItem* addTreeNode(QTreeWidget* tree, const char* label, std::uint32_t data) {
    auto* node = new QTreeWidgetItem(tree, QStringList(QString::fromLatin1(label)));
    node->setData(0, Qt::UserRole, data);
    return node;
}

QAbstractButton* buttonOf(const editor::NodePanelDialog& dialog, Id id) {
    return qobject_cast<QAbstractButton*>(dialog.control(id));
}

// QAbstractButton::click does nothing on a disabled button.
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
    // findText returns -1 for an unknown item, which leaves the combo without a choice.
    box->setCurrentIndex(box->findText(QString::fromLatin1(item)));
}

bool isChecked(const editor::NodePanelDialog& dialog, Id id) {
    const QAbstractButton* b = buttonOf(dialog, id);
    return b && b->isChecked();
}

// isVisibleTo works even when the dialog itself was not shown.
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
