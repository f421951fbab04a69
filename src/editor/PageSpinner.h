#pragma once

#include <QWidget>

namespace olk::editor {

/// A horizontal up-down control: the right arrow asks for the next page, the left arrow for the
/// previous one.
class PageSpinner : public QWidget {
    Q_OBJECT

  public:
    PageSpinner(QWidget* parent, int controlId);

  signals:
    /// +1 for the next page, -1 for the previous one.
    void stepped(int delta);
};

} // namespace olk::editor
