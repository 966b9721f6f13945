#include "ui/widgets/PanelParts.h"

#include "ui/grid/Grid.h"

#include <QPushButton>
#include <QToolButton>

namespace {

constexpr int kBarHeight = 27;
constexpr QSize kButtonSize(41, 21);
constexpr int kButtonStep = 40; // neighbours share their one-pixel border
constexpr QSize kEndButtonSize(20, 21);
constexpr int kCaptionIndent = 4;
constexpr int kGapAfterCaption = 8;

const char* const kTitleBarStyle
    = "TitleBar { color: rgb(60,60,60); border: none; border-bottom: 1px solid rgb(190,182,150);"
      " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(255,252,238), stop:1 rgb(238,228,186)); }"
      "QPushButton { color: rgb(40,40,40); border: 1px solid rgb(176,166,128); border-radius: 2px; padding: 0;"
      " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 white, stop:1 rgb(242,238,222)); }"
      "QPushButton:hover { border-color: rgb(206,160,40); background: rgb(250,238,160); }"
      "QPushButton:pressed { background: rgb(240,218,120); }"
      "QPushButton:disabled { color: rgb(165,165,165); border-color: rgb(214,208,190); background: rgb(246,243,232); }"
      "QToolButton { border: 1px solid transparent; border-radius: 2px; background: transparent; }"
      "QToolButton:hover { border-color: rgb(206,160,40); background: rgb(250,238,160); }"
      "QToolButton:pressed { background: rgb(240,218,120); }";

} // namespace

TitleBar::TitleBar(const char* name, const QString& caption, int firstButtonX, QWidget* parent)
    : QLabel(parent)
    , m_firstButtonX(firstButtonX)
{
    setObjectName(QLatin1String(name));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setIndent(kCaptionIndent);
    setFixedHeight(kBarHeight);
    QFont captionFont = PixelFont(QStringLiteral("Tahoma"), 12);
    captionFont.setBold(true);
    setFont(captionFont);
    setStyleSheet(QLatin1String(kTitleBarStyle));
    setText(caption);
}

QPushButton* TitleBar::AddButton(const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    button->setFont(PixelFont(QStringLiteral("Tahoma"), 11));
    // Tab reaches the button; a click leaves the focus where it was, on the grid.
    button->setFocusPolicy(Qt::TabFocus);
    button->resize(kButtonSize);
    m_buttons.append(button);
    PlaceButtons();
    return button;
}

QToolButton* TitleBar::AddEndButton(const char* name, const QIcon& picture, const QString& hint)
{
    m_endButton = new QToolButton(this);
    m_endButton->setObjectName(QLatin1String(name));
    m_endButton->setIcon(picture);
    m_endButton->setIconSize(QSize(16, 16));
    m_endButton->setAutoRaise(true);
    m_endButton->setToolTip(hint);
    m_endButton->setFocusPolicy(Qt::TabFocus);
    m_endButton->resize(kEndButtonSize);
    PlaceButtons();
    return m_endButton;
}

void TitleBar::SetCaption(const QString& caption)
{
    setText(caption);
    PlaceButtons();
}

void TitleBar::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    PlaceButtons();
}

void TitleBar::PlaceButtons()
{
    const int captionEnd = kCaptionIndent + fontMetrics().horizontalAdvance(text()) + kGapAfterCaption;
    const int top = (kBarHeight - kButtonSize.height()) / 2;
    int x = std::max(m_firstButtonX, captionEnd);
    for (QPushButton* button : m_buttons) {
        button->move(x, top);
        x += kButtonStep;
    }
    if (m_endButton)
        m_endButton->move(width() - kEndButtonSize.width() - 3, top);
}

QFont PixelFont(const QString& family, int pixels)
{
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

void SetUpPanelGrid(Grid& grid, const char* name, const QStringList& headers)
{
    grid.setObjectName(QLatin1String(name));
    grid.SetColCount(int(headers.size()));
    grid.SetHeaders(headers);
    grid.setFont(PixelFont(QStringLiteral("Tahoma"), 12));
    grid.SetHeaderFont(PixelFont(QStringLiteral("Tahoma"), 11));
    grid.SetSelectionColor(QColor(244, 253, 187));
    grid.SetSelectedTextColor(QColor());
    grid.setFrameShape(QFrame::NoFrame);
}

SelectionMemo RememberSelection(const Grid& grid, const CodeOfRow& codeOf)
{
    const int row = grid.SelectedRow();
    return { row, row > 0 ? codeOf(row) : 0 };
}

void RestoreSelection(Grid& grid, const CodeOfRow& codeOf, const SelectionMemo& memo)
{
    const int lastRow = grid.RowCount() - 1;
    if (lastRow < 1)
        return;
    int sameCode = -1;
    for (int row = 1; memo.code != 0 && row <= lastRow && sameCode < 0; ++row) {
        if (codeOf(row) == memo.code)
            sameCode = row;
    }
    grid.SelectRow(sameCode > 0 ? sameCode : std::clamp(memo.row, 1, lastRow));
}
