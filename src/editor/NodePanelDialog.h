#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include <QString>
#include <QStringList>
#include <QWidget>

#include "editor/DocumentState.h"
#include "editor/PanelPage.h"
#include "nodeconf/ErrorCode.h"
#include "nodeconf/NodeConfig.h"
#include "nodeconf/PanelControlId.h"

class QTabBar;

namespace olk::catalogue {
struct NodeStaticData;
}

namespace olk::editor {

class ConnectionsPage;
class DialupPage;
class ModbusPage;
class NetworkPage;
class PanelControls;
class RoutingPage;
class SmsPage;
class WizardWindow;

/// The icon of a plain message box.
enum class MessageIcon { None, Warning, Error };

/// The editor of one node configuration: six pages of controls chosen by a tab strip along the
/// bottom. The configuration being edited lives in the controls, the list models and the paged
/// stores that this dialog owns. Every control is found by its id (control(), and the dynamic property
/// "controlId"). The dialog keeps the frame (tabs, locking, transfer); each page's handlers are in its
/// own class. UI thread only.
class NodePanelDialog : public QWidget {
    Q_OBJECT

  public:
    /// Asks a Yes/No question (text, caption); true for Yes. The modem switching asks through it.
    using QuestionFunction = std::function<bool(const QString& text, const QString& caption)>;
    /// Shows the system's error dialog (text, caption, icon number).
    using ErrorFunction = std::function<void(const QString& text, const QString& caption, int icon)>;
    /// Shows a plain message box with an OK button (caption, text, icon).
    using MessageFunction =
        std::function<void(const QString& caption, const QString& text, MessageIcon icon)>;

    explicit NodePanelDialog(QWidget* parent = nullptr);
    ~NodePanelDialog() override;

    /// The template's size: the pages are laid out for it.
    QSize sizeHint() const override;

    /// Empties the whole configuration; only the Network tab remains.
    void resetEditor();
    /// Recomputes visibility and enabling of every page from the current control contents.
    void refreshPages();
    /// Shows the page (a PanelPage or a tab's page number); other values are ignored.
    void showPage(int page);
    /// pageBit(page) of mask stands for the page.
    void rebuildTabs(unsigned mask);
    /// Derives the tabs and the Network page's enabling from the radio and modem choice.
    void applyInterfaceChoice();
    /// Sets changed; on the first change emits commandPosted(changeCommand) when that is not 0.
    void markChanged();
    void lockEditing();
    void unlockEditing();
    /// Called on each 50 ms frame timer tick.
    void tick();
    /// Refills the three "Modules Available" trees from the connected node's catalogue.
    void fillModuleTrees(const olk::catalogue::NodeStaticData& data);
    /// Empties the three trees (no node identified).
    void clearModuleTrees();

    /// Puts a record into the controls and brings the dependent controls up to date.
    void showConfig(const nodeconf::NodeConfig& record);
    /// Builds a record from the controls with the complete validation; 0 or the first failure.
    nodeconf::ErrorCode collectConfig(nodeconf::NodeConfig& record) const;

    /// The interval's text into Transmit Interval (8022) or Alarm Delay (8011), -1 emptying it; the field's
    /// own handling runs as for typing.
    void setTransmitIntervalText(std::int32_t seconds);
    void setAlarmDelayText(std::int32_t seconds);
    /// The field read as an interval: 0 with the seconds, or the field's failure code.
    nodeconf::ErrorCode readTransmitInterval(std::int32_t& seconds) const;
    nodeconf::ErrorCode readAlarmDelay(std::int32_t& seconds) const;

    /// A click on the Leased Line (7011) or Dialup / GSM Modem (7012) check box.
    void clickModemBox(int id);
    void clickModemBox(nodeconf::PanelControlId id) { clickModemBox(nodeconf::controlNumber(id)); }
    /// Replaces the Yes/No question box (tests answer through this).
    void setQuestionFunction(QuestionFunction ask);
    /// Replace how the pages' error dialogs and message boxes are shown (the frame and the tests).
    void setErrorFunction(ErrorFunction show);
    void setMessageFunction(MessageFunction show);
    void showError(const QString& text, const QString& caption, int icon) const;
    void messageBox(const QString& caption, const QString& text, MessageIcon icon) const;

    /// The child control with this id, or nullptr.
    QWidget* control(int id) const;
    QWidget* control(nodeconf::PanelControlId id) const;
    /// Labels of the tabs, in order.
    QStringList tabLabels() const;
    QTabBar* tabBar() const;
    /// The Network page's explanatory panel, lying over the help text 1401.
    WizardWindow* wizardWindow() const;

    PanelPage currentPage() const { return currentPage_; }
    bool changed() const { return changed_; }
    void setChanged(bool changed) { changed_ = changed; }
    int changeCommand() const { return changeCommand_; }
    void setChangeCommand(int command) { changeCommand_ = command; }
    /// Only the owner uses it.
    DocumentState documentState() const { return documentState_; }
    void setDocumentState(DocumentState state) { documentState_ = state; }
    const QString& fileName() const { return fileName_; }
    /// A name longer than 256 characters is not stored; returns whether it was.
    bool setFileName(const QString& name);
    /// The following counters of Maximum Retries and Alarm Delay: while above 0 the field follows the
    /// Transmit Interval.
    int autoRetries() const;
    int autoAlarmDelay() const;

  protected:
    /// Font and style changes lay the pages out again for the new font.
    void changeEvent(QEvent* event) override;

  signals:
    /// A command notification to the owner (the change command on the first change).
    void commandPosted(int commandId);
    /// The pages were laid out again for a new font; the dialog's size may have changed with them.
    void layoutChanged();

  private:
    std::unique_ptr<PanelControls> controls_;
    std::unique_ptr<NetworkPage> network_;
    std::unique_ptr<ConnectionsPage> connections_;
    std::unique_ptr<RoutingPage> routing_;
    std::unique_ptr<ModbusPage> modbus_;
    std::unique_ptr<SmsPage> sms_;
    std::unique_ptr<DialupPage> dialup_;
    QuestionFunction ask_;
    ErrorFunction showError_;
    MessageFunction messageBox_;
    PanelPage currentPage_ = kNoPage;
    bool changed_ = false;
    int changeCommand_ = 0;
    DocumentState documentState_ = kDocumentUnset;
    QString fileName_;
};

} // namespace olk::editor
