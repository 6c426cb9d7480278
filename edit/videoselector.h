#pragma once

#include <QMap>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

class QWidget;

// The crop selection drawn over a preview surface as nine red handles (four
// edges, four corners, the centre). Keeps the selection in picture
// coordinates (screen pixels counted from the picture's top-left corner) and
// converts it to and from the video's own pixels.
class VideoSelector : public QObject
{
    Q_OBJECT
public:
    // Zone numbers: left 1, top 2, right 4, bottom 8; corners are their sums; centre 16.
    enum Zone { Left = 1, Top = 2, Right = 4, Bottom = 8, TopLeft = 3, TopRight = 6, BottomLeft = 9,
                BottomRight = 12, Centre = 16 };

    explicit VideoSelector(QObject* parent = nullptr);
    ~VideoSelector() override;

    // Watches `screen`, creates the handles beside it and selects the whole
    // picture; an invalid `rect` means the screen widget's own rectangle.
    void bindScreen(QWidget* screen, const QRect& rect);

    QRect screenRect() const { return m_screenRect; }
    QRect selection() const { return m_selected; }
    QRect videoSelection() const;
    QSize videoSize() const { return QSize(m_videoWidth, m_videoHeight); }
    QSize ratio() const { return QSize(m_ratioWidth, m_ratioHeight); }
    bool keepRatio() const { return m_keepRatio; }
    QWidget* handle(int zone) const { return m_handles.value(zone); }

    // Keyboard steps in screen pixels: the centre rule moves, the bottom-right rule resizes.
    void moveBy(int dx, int dy);
    void resizeBy(int dx, int dy);

signals:
    void selectAreaChanged(QRect& rect);
    void selectionChanged(QRect& rect);
    void screenRectRequired();
    // The ratio changed the selection without the mouse; no rectangle is sent.
    void selectionRefitted();
    // The handles were placed around the selection.
    void selectionPlaced();

public slots:
    void showSelector();
    void hideSelector();
    void setScreenRect(QRect& rect);
    void setVideoSize(QSize& size);
    void setKeepRatio(bool keepRatio);
    void setLeft(int left);
    void setTop(int top);
    void setWidth(int width);
    void setHeight(int height);
    void setSelectedArea(QRect rect);
    void setCurrentRatio(int width, int height);
    void updateToSelectedRect(QRect& rect);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int W() const { return m_screenRect.width(); }
    int H() const { return m_screenRect.height(); }
    bool sizesKnown() const;
    bool ratioActive() const;
    QRect zoneRule(int zone, int dx, int dy) const;
    void setSelectionFromMouse(QRect selection);
    QRect toVideo(const QRect& selection) const;
    QRect fromVideo(const QRect& video) const;
    QRect keptInside(QRect selection) const;
    void storeWithoutSignal(const QRect& selection);
    // Whether a point of the screen widget lies inside the selection.
    bool insideSelection(const QPoint& screenPoint) const;

    QPointer<QWidget> m_screen;
    QMap<int, QWidget*> m_handles;
    QRect m_screenRect{0, 0, 0, 0};
    QRect m_selected{0, 0, 0, 0};
    QPoint m_pressPoint;
    bool m_movingFromScreen = false;
    int m_videoWidth = -1;
    int m_videoHeight = -1;
    int m_ratioWidth = -1;
    int m_ratioHeight = -1;
    bool m_keepRatio = false;
    bool m_ratioFromVideo = true;
};
