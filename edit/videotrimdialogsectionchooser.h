#pragma once

#include <QWidget>

class QPushButton;
class QSlider;

// The trim dialog's position slider with two cursors hanging below it: the
// start cursor marks with its right edge, the end cursor with its left edge.
class VideoTrimDialogSectionChooser : public QWidget
{
    Q_OBJECT
public:
    explicit VideoTrimDialogSectionChooser(QWidget* parent = nullptr);

    QSlider* slider() const { return m_slider; }
    QPushButton* startCursor() const { return m_btnStart; }
    QPushButton* endCursor() const { return m_btnEnd; }

    // Both cursors to the two ends of the slider; nothing is emitted.
    void resetCursors();
    // Puts a cursor's mark on a slider value; nothing is emitted.
    void setStartCursorValue(int value);
    void setEndCursorValue(int value);
    // The slider value under a pixel of the chooser.
    int valueAt(int x) const;

signals:
    void startValChanged(int val);
    void endValChanged(int val);
    void sliderMoved(int val);
    void chooseStarted();
    void chooseEnd();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int xOfValue(int value) const;
    bool dragCursor(QPushButton* cursor, int x);

    QSlider* m_slider = nullptr;
    QPushButton* m_btnStart = nullptr;
    QPushButton* m_btnEnd = nullptr;
    int m_grabOffset = 0;
    bool m_placed = false;      // the cursors were put at the slider's ends once
};
