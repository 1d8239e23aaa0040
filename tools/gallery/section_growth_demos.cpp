// The growth demos (AI, module and engagement) at a phone's width and at the detail page's column:
// the chat mid-stream and complete, the writer with a result, each update mode, the delete dialog open.
#include "demo_gallery_support.h"
#include "gallery_section.h"

#include "core/design/lark_text_field.h"
#include "presentation/catalog/demos/growth_demos_ai_module.h"
#include "presentation/catalog/demos/growth_demos_engagement.h"
#include "toolkit/fire_and_forget.h"

#include <QTimer>
#include <QVBoxLayout>

namespace {

using DemoGallery::cell;

// Held part way through its reply: the stream is stopped once 60 characters show.
AiChatDemo *chatMidStream()
{
    auto *chat = new AiChatDemo;
    chat->send(QStringLiteral("Plan my week"));
    QObject::connect(chat, &AiChatDemo::threadChanged, chat, [chat] {
        if (chat->shownCount() >= 60)
            if (auto *timer = chat->findChild<QTimer *>())
                timer->stop();
    });
    return chat;
}

AiChatDemo *chatComplete()
{
    auto *chat = new AiChatDemo;
    chat->send(QStringLiteral("Plan my week"));
    return chat;
}

AiWriterDemo *writerWithResult()
{
    auto *writer = new AiWriterDemo;
    writer->generate();
    return writer;
}

ForceUpdateDemo *forceUpdate(int mode)
{
    auto *demo = new ForceUpdateDemo;
    demo->selectMode(mode);
    return demo;
}

QWidget *deleteDialogOpen(int width)
{
    auto *demo = new DeleteAccountDemo;
    QWidget *frame = DemoGallery::framed(demo, width, 460);
    fireAndForget(demo->confirm(), QStringLiteral("Gallery delete dialog"));
    if (auto *dialog = frame->findChild<DeleteAccountDialog *>())
        dialog->field()->setText(QStringLiteral("DELETE"));
    return frame;
}

RateAppDemo *rated(int rating)
{
    auto *demo = new RateAppDemo;
    demo->setRating(rating);
    return demo;
}

QWidget *growthDemosPage(int width, int columns)
{
    QList<AiChatDemo *> streaming;
    QList<AiWriterDemo *> writers;
    AiChatDemo *mid = chatMidStream();
    AiChatDemo *done = chatComplete();
    AiWriterDemo *writer = writerWithResult();
    streaming << done;
    writers << writer;
    const QString w = QString::number(width);
    const QList<QWidget *> cells = {
        cell(QStringLiteral("ai-chat, streaming"), mid, width),
        cell(QStringLiteral("ai-chat, complete"), done, width),
        cell(QStringLiteral("ai-writer, result"), writer, width),
        cell(QStringLiteral("ai-writer"), new AiWriterDemo, width),
        cell(QStringLiteral("social-login"), new SocialLoginDemo, width),
        cell(QStringLiteral("delete-account"), new DeleteAccountDemo, width),
        cell(QStringLiteral("delete-account, dialog"), deleteDialogOpen(width), width),
        cell(QStringLiteral("force-update, optional"), forceUpdate(0), width),
        cell(QStringLiteral("force-update, forced"), forceUpdate(1), width),
        cell(QStringLiteral("force-update, maintenance"), forceUpdate(2), width),
        cell(QStringLiteral("language-picker"), new LanguagePickerDemo, width),
        cell(QStringLiteral("theme-switcher"), new ThemeSwitcherDemo, width),
        cell(QStringLiteral("rate-app"), new RateAppDemo, width),
        cell(QStringLiteral("rate-app, 4 stars"), rated(4), width),
        cell(QStringLiteral("referral"), new ReferralDemo, width),
        cell(QStringLiteral("whats-new"), new WhatsNewDemo, width),
        cell(QStringLiteral("feedback"), new FeedbackDemo, width),
        cell(QStringLiteral("streaks"), new StreakDemo, width),
    };
    // The reply, the generation and the mid-stream stop finish before the page is photographed.
    DemoGallery::pumpUntil([&] {
        return !done->isStreaming() && !writer->isGenerating() && mid->shownCount() >= 60;
    });
    return DemoGallery::grid(QStringLiteral("Growth demos, ") + w + QStringLiteral(" wide"), cells, columns);
}

const GalleryRegistration growthDemos(QStringLiteral("growth-demos"), 1130, [] {
    DemoGallery::usePrivateThemeStore();
    return DemoGallery::pageRoot({growthDemosPage(360, 3), growthDemosPage(760, 2)});
});

}  // namespace
