#pragma once

#include <map>
#include <vector>

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "nodeconf/EditorState.h"
#include "nodeconf/PanelControlId.h"

class QAbstractButton;
class QButtonGroup;
class QTabBar;
class QWidget;

namespace olk::controls {
class StatusIcon;
}

namespace olk::editor {

class AlertListBox;
class ConnectionListBox;
class DUCListBox;
class NodePanelDialog;
class PagedEdit;
class RoutingListBox;
class WizardWindow;
struct ControlSpec;

/// The node panel's child controls, found by id, and the tables they show. The pages read and write
/// the controls through it; the dialog owns it. UI thread only.
class PanelControls {
  public:
    using Id = nodeconf::PanelControlId;

    explicit PanelControls(NodePanelDialog& dialog);

    /// Makes every control of the template, the list boxes, paged edits, the panel and the tab strip.
    void build();
    /// Places every control for the current scale (after build, and after a font change).
    void layout();
    /// Measures the dialog's font again and places everything for it.
    void relayout();
    void fillCombos();
    /// Moves the telephone group so that its frame's top-left corner lies here; members keep their offsets.
    void placeTelephoneGroup(const QPoint& frameTopLeft);
    /// Sets the Tab order of the shown page's controls to their reading order (rows from the top).
    void orderTabStops();
    void captureState(nodeconf::EditorState& state) const;
    void applyState(const nodeconf::EditorState& state);
    /// The telephone group's page number, visibility, enabling and icons (Routing and Dialup pages).
    void telephoneGroupState();

    QWidget* get(Id id) const;
    template <typename T> T* as(Id id) const { return qobject_cast<T*>(get(id)); }
    QAbstractButton* button(Id id) const;
    bool checked(Id id) const;
    void setChecked(Id id, bool on);
    void show(Id id, bool visible);
    bool shown(Id id) const;
    /// Enables unless editing is locked and the control is one of the locked ones.
    void enable(Id id, bool enabled);
    QString text(Id id) const;
    std::string stdText(Id id) const { return text(id).toStdString(); }
    void setText(Id id, const QString& value);
    controls::StatusIcon* statusIcon(Id id) const;

    int sx(int v) const;
    int sy(int v) const;
    QRect scaled(int x, int y, int w, int h) const;
    QRect scaled(const QRect& design) const {
        return scaled(design.x(), design.y(), design.width(), design.height());
    }

    NodePanelDialog& dialog;
    double scaleX = 1.0;
    double scaleY = 1.0;
    QSize dialogSize;
    nodeconf::EditorState model;
    std::map<Id, QWidget*> controls;
    std::map<Id, QPoint> groupOffsets;
    /// Each control's place for the design font.
    std::map<Id, QRect> design;
    QTabBar* tabs = nullptr;
    ConnectionListBox* connectionList = nullptr;
    RoutingListBox* primaryRoutes = nullptr;
    RoutingListBox* secondaryRoutes = nullptr;
    AlertListBox* alertList = nullptr;
    DUCListBox* dialupList = nullptr;
    PagedEdit* smsMessages = nullptr;
    PagedEdit* smsNumbers = nullptr;
    PagedEdit* dialupNumbers = nullptr;
    WizardWindow* wizard = nullptr;
    std::vector<QButtonGroup*> radioGroups;
    bool locked = false;
    bool choosingTab = false;
    /// Filling the controls from a record or emptying them is no edit of the configuration: while this is
    /// set, no field handling, following or live check runs and nothing is marked changed.
    bool loading = false;

  private:
    void measureFont();
    void fitTexts();

    /// The font's own spreading, before long texts widen it.
    double fontScaleX_ = 1.0;
    void add(Id id, QWidget* w);
    void place(Id id, const QRect& designRect);
    void buildControl(const ControlSpec& spec);
    void nameControls();
};

} // namespace olk::editor
