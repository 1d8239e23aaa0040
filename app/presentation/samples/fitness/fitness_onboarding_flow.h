#pragma once
// The fitness onboarding flow, opened in the device preview above the whole window.

#include <QWidget>
#include <functional>

class FitnessOnboardingFlow : public QWidget {
    Q_OBJECT
public:
    static inline const QString kPreviewTitle = QStringLiteral("Fitness onboarding");

    // Called when the user subscribes at the flow's end.
    using Subscribe = std::function<void()>;

    explicit FitnessOnboardingFlow(Subscribe onSubscribe = {}, QWidget *parent = nullptr);

    // Shows the flow inside the device preview on the root navigator, whatever navigator the context is in.
    static void open(QWidget *context, Subscribe onSubscribe = {});

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Subscribe m_onSubscribe;
};
