// The four toast types, as the snack-bar host shows them.
#include "gallery_section.h"
#include "gallery_widgets.h"

#include "core/design/lark_theme_x.h"
#include "core/design/lark_toast.h"

namespace {

class ToastStack : public View {
public:
    ToastStack()
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(10);
    }

protected:
    // Built once shown, so the toasts take the tokens of the page they are in.
    void firstShown() override
    {
        const LarkColors c = lark(this);
        const QList<std::pair<LarkToastType, QString>> toasts = {
            {LarkToastType::success, QStringLiteral("Prompt copied")},
            {LarkToastType::error, QStringLiteral("Could not reach the server")},
            {LarkToastType::info, QStringLiteral("Information")},
            {LarkToastType::warning, QStringLiteral("Test mode is on: sample alerts are shown")}};
        for (const auto &[type, text] : toasts) {
            auto *t = new LarkToastView(text, type, c);
            t->setFixedWidth(380);
            layout()->addWidget(t);
        }
    }
};

const GalleryRegistration toast(QStringLiteral("toast"), 20, [] {
    return galleryColumn({new GalleryCaption(QStringLiteral("Toast"), true), new ToastStack});
});

}  // namespace
