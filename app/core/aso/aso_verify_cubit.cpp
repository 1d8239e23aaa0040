/*
 * Each setter that changes something builds a full new state and hands it to emitState, the one
 * place that compares, stores and emits. After close() it drops every change, so the held state
 * freezes too.
 */
#include "aso_verify_cubit.h"

#include <algorithm>

AsoVerifyCubit::AsoVerifyCubit(bool compact, QObject *parent)
    : QObject(parent)
    , m_state(AsoVerifyState::initial(compact))
{
}

void AsoVerifyCubit::setText(AsoFieldKind kind, const QString &text)
{
    if (m_state.texts.value(kind) == text)
        return;
    AsoTexts texts = m_state.texts;
    texts.insert(kind, text);
    emitState(m_state.copyWith({.texts = std::move(texts)}));
}

void AsoVerifyCubit::setStore(AsoStore store)
{
    const QStringList &next = locales(store);
    // indexOf gives -1 for an unknown locale, which the clamp turns into 0; the new list must not
    // be empty.
    const qsizetype position = std::clamp<qsizetype>(locales(m_state.store).indexOf(m_state.locale), 0,
                                                     next.size() - 1);
    emitState(m_state.copyWith({.store = store, .locale = next.at(position)}));
}

void AsoVerifyCubit::setLocale(const QString &locale)
{
    emitState(m_state.copyWith({.locale = locale}));
}

void AsoVerifyCubit::setFix(bool fix)
{
    emitState(m_state.copyWith({.fix = fix}));
}

void AsoVerifyCubit::close()
{
    m_closed = true;
}

void AsoVerifyCubit::emitState(const AsoVerifyState &next)
{
    if (m_closed || next == m_state)
        return;
    // Stored before emitting, so slots that read state() already see the new one.
    m_state = next;
    emit stateChanged(m_state);
}
