#pragma once
// The app's one short confirmation or error message: a floating toast on the window's snack-bar host.

#include "core/design/lark_colors.h"
#include "toolkit/view.h"

#include <QString>
#include <chrono>

enum class LarkToastType { success, error, info, warning };

class LarkToast {
public:
    static constexpr std::chrono::milliseconds kDuration{3000};

    // Hides the toast on screen and shows this one for 3 seconds. Without a host above the context
    // nothing happens.
    static void show(const QWidget *context, const QString &message, LarkToastType type);

    static QString iconName(LarkToastType type);
    static QColor iconColor(const LarkColors &tokens, LarkToastType type);
};

// The toast's content: an ink pill-cornered box with the type's icon and the message.
class LarkToastView : public View {
    Q_OBJECT
public:
    LarkToastView(const QString &message, LarkToastType type, const LarkColors &tokens, QWidget *parent = nullptr);

    QString message() const { return m_message; }
    LarkToastType type() const { return m_type; }
    const LarkColors &tokens() const { return m_tokens; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont messageFont() const;
    QRectF textRect(int width) const;

    QString m_message;
    LarkToastType m_type;
    LarkColors m_tokens;
};
