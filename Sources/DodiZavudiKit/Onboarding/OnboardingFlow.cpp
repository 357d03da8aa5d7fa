/*
 * Drives the onboarding window as a list of pages fixed at construction plus a current page.
 * Status updates feed the readiness checks and clear skips that no longer apply. While a source's
 * work is awaited, next, back and skip do nothing; beginWaiting records a baseline and
 * finishWaiting compares against it, so that the caller learns whether the wait itself made the
 * source ready and can then call advance. The hint about Lumo data loads separately and
 * asynchronously.
 */
#include "DodiZavudiKit/Onboarding/OnboardingFlow.h"

#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiKit/Foundation/RequestTicket.h"

namespace DodiZavudiKit {

namespace {

using Kind = OnboardingPage::Kind;

// With both flags set the order is move, welcome, terms, one page per source, done. The move page
// has to come directly before welcome, since back() stops there by looking at the preceding page.
QList<OnboardingPage> buildPages(bool offerMove, bool needsTerms)
{
    QList<OnboardingPage> pages;
    if (offerMove)
        pages.append(OnboardingPage::of(Kind::move));
    pages.append(OnboardingPage::of(Kind::welcome));
    if (needsTerms)
        pages.append(OnboardingPage::of(Kind::terms));
    for (OnboardingSource source : allCases<OnboardingSource>())
        pages.append(OnboardingPage::forSource(source));
    pages.append(OnboardingPage::of(Kind::done));
    return pages;
}

} // namespace

OnboardingFlow::OnboardingFlow(bool offerMove, bool needsTerms, bool termsOnly, std::optional<OnboardingPage> start,
                               QObject* parent)
    : QObject(parent), m_termsOnly(needsTerms && termsOnly)
{
    // termsOnly counts only when terms are needed, so accepted terms give the full walk-through.
    // Both branches yield at least one page, which makes first() valid when the start page is
    // absent or not in the list.
    m_pages = m_termsOnly ? QList<OnboardingPage>{OnboardingPage::of(Kind::terms)} : buildPages(offerMove, needsTerms);
    m_page = start && m_pages.contains(*start) ? *start : m_pages.first();
}

bool OnboardingFlow::opensWindow(WelcomeState welcome, bool termsAccepted, bool shownThisRun)
{
    switch (welcome) {
    case WelcomeState::unknown:
        return false;
    case WelcomeState::shown:
        return true;
    case WelcomeState::hidden:
        break;
    }
    // With the welcome hidden, only unaccepted terms open the window, and at most until it has
    // been shown in this run.
    return !termsAccepted && !shownThisRun;
}

bool OnboardingFlow::termsOnlyFlow(WelcomeState welcome, bool termsAccepted)
{
    // An unknown welcome state counts like a hidden one here: open terms alone lead to the short
    // flow.
    return welcome != WelcomeState::shown && !termsAccepted;
}

std::unique_ptr<OnboardingFlow> OnboardingFlow::opening(bool offerMove, WelcomeState welcome, bool termsAccepted)
{
    return std::make_unique<OnboardingFlow>(offerMove, !termsAccepted, termsOnlyFlow(welcome, termsAccepted));
}

bool OnboardingFlow::closeReleasesDashboard(bool termsOnly, std::optional<WelcomeState> welcome)
{
    // A terms-only window leaves the dashboard's welcome alone unless that welcome is showing; an
    // absent state compares unequal to shown.
    return welcome == WelcomeState::shown || !termsOnly;
}

// indexOf answers -1 for a page that is not found, which is raised to 0 so callers get a usable
// position.
qsizetype OnboardingFlow::index() const { return std::max<qsizetype>(m_pages.indexOf(m_page), 0); }

bool OnboardingFlow::canContinue() const { return !(m_page.kind == Kind::terms && !m_termsChecked); }

bool OnboardingFlow::anyReady() const
{
    return m_status.appleReady || !m_status.accounts.empty() || m_status.filesReady;
}

std::optional<SourceID> OnboardingFlow::connectedAccount() const
{
    // The account from the latest successful wait wins while it is still connected. Otherwise the
    // order of accountSources() decides, not the order of the set.
    if (m_lastAccount && m_status.accounts.contains(*m_lastAccount))
        return m_lastAccount;
    for (SourceID source : OnboardingStatus::accountSources())
        if (m_status.accounts.contains(source))
            return source;
    return std::nullopt;
}

void OnboardingFlow::moveTo(qsizetype index, bool forward)
{
    // The direction is set before the page, so code reacting to pageChanged already reads the
    // right one.
    assign(this, m_forward, forward, &OnboardingFlow::forwardChanged);
    assign(this, m_page, m_pages.at(index), &OnboardingFlow::pageChanged);
}

void OnboardingFlow::next()
{
    if (index() + 1 >= m_pages.size() || m_waiting || !canContinue())
        return;
    moveTo(index() + 1, true);
}

void OnboardingFlow::back()
{
    const qsizetype position = m_pages.indexOf(m_page);
    if (position <= 0 || m_waiting)
        return;
    // The walk-through never returns to the move offer.
    if (m_pages.at(position - 1).kind == Kind::move)
        return;
    moveTo(position - 1, false);
}

void OnboardingFlow::skip(OnboardingSource source)
{
    // The page check makes a late or repeated skip for another source harmless: it neither records
    // a skip nor moves on.
    if (m_page != OnboardingPage::forSource(source) || m_waiting)
        return;
    // A ready source is not recorded as skipped, but the page still advances below.
    if (!m_status.isReady(source)) {
        std::set<OnboardingSource> skipped = m_skipped;
        skipped.insert(source);
        assign(this, m_skipped, std::move(skipped), &OnboardingFlow::skippedChanged);
    }
    next();
}

void OnboardingFlow::update(const OnboardingStatus& status)
{
    assign(this, m_status, status, &OnboardingFlow::statusChanged);
    std::set<OnboardingSource> skipped = m_skipped;
    // A source that has become ready loses its skipped mark; the others keep theirs.
    std::erase_if(skipped, [&](OnboardingSource source) { return status.isReady(source); });
    assign(this, m_skipped, std::move(skipped), &OnboardingFlow::skippedChanged);
}

void OnboardingFlow::beginWaiting(OnboardingSource source, std::optional<SourceID> account)
{
    // A second wait is ignored, so the first one keeps its source, account and baseline.
    if (m_waiting)
        return;
    assign(this, m_waiting, std::optional(source), &OnboardingFlow::waitingChanged);
    assign(this, m_waitingAccount, account, &OnboardingFlow::waitingAccountChanged);
    assign(this, m_baseline, m_status, &OnboardingFlow::baselineChanged);
}

bool OnboardingFlow::finishWaiting(const OnboardingStatus& status)
{
    if (!m_waiting) {
        update(status);
        return false;
    }
    // The wait is copied out first because the fields are cleared before the comparison needs
    // them.
    const OnboardingSource source = *m_waiting;
    const std::optional<SourceID> account = m_waitingAccount;
    const OnboardingStatus baseline = m_baseline;
    assign(this, m_waiting, std::optional<OnboardingSource>(), &OnboardingFlow::waitingChanged);
    assign(this, m_waitingAccount, std::optional<SourceID>(), &OnboardingFlow::waitingAccountChanged);
    // The status is stored even when the result is false, so a failed wait still leaves the flow
    // up to date.
    update(status);

    if (source == OnboardingSource::accounts && account) {
        if (!status.accounts.contains(*account))
            return false;
        assign(this, m_lastAccount, account, &OnboardingFlow::lastAccountChanged);
        // An account that was connected before the wait answers false, although it is still
        // remembered as the last account.
        return !baseline.accounts.contains(*account);
    }
    return status.isReady(source) && !baseline.isReady(source);
}

void OnboardingFlow::advance(OnboardingSource after)
{
    // If the user has already left the source's page, the finished work must not push them another
    // page forward.
    if (m_page == OnboardingPage::forSource(after))
        next();
}

void OnboardingFlow::setTermsChecked(bool checked)
{
    assign(this, m_termsChecked, checked, &OnboardingFlow::termsCheckedChanged);
}

QCoro::Task<> OnboardingFlow::loadLumoOrigin()
{
    if (!m_lumoOriginLoader)
        co_return;
    // The ticket is taken before the await and checked after it, before the origin is stored, so
    // an answer whose ticket is no longer current is dropped.
    const RequestTicket request = issueTicket(this, m_originGeneration);
    // A copy of the loader lives in this frame, so its captures outlive the call even if the flow goes.
    const OriginLoader loader = m_lumoOriginLoader;
    std::optional<LumoOrigin> origin;
    try {
        origin = co_await loader();
    } catch (...) {
        // A failed load leaves the previous origin in place.
    }
    if (!origin || !request.isCurrent())
        co_return;
    assign(this, m_lumoOrigin, origin, &OnboardingFlow::lumoOriginChanged);
}

QCoro::Task<> OnboardingFlow::handle(QString event, JSONValue data)
{
    Q_UNUSED(data);
    if (event == u"health.dataChanged")
        co_await loadLumoOrigin();
}

} // namespace DodiZavudiKit
