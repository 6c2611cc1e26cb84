/*
 * Translates stored changes between signals and the text that travels between desks. TopicText
 * turns a topic into that text, and Emit raises the matching signal. EmitHeard parses text heard
 * from another desk back into a topic and emits it as coming from another desk.
 */
#include "core/store/change_notifier.h"

#include "core/platform/log_categories.h"
#include "core/platform/sql_engine.h"

namespace {

struct TTopicName {
    TChangeTopic Topic;
    const char* Name;
};
constexpr TTopicName TopicNames[] = {
    {TChangeTopic::RoomTypes, "room-types"},      {TChangeTopic::ServiceTypes, "service-types"},
    {TChangeTopic::Lookups, "lookups"},           {TChangeTopic::Guests, "guests"},
    {TChangeTopic::Reservations, "reservations"},
};
constexpr int LookupKindCount = 15;

} // namespace

QByteArray TChangeNotifier::TopicText(TChangeTopic topic, int detail) {
    for (const TTopicName& name : TopicNames)
        if (name.Topic == topic)
            return topic == TChangeTopic::Lookups ? name.Name + QByteArray(":") + QByteArray::number(detail)
                                                  : QByteArray(name.Name);
    return QByteArray();
}

void TChangeNotifier::Emit(TChangeTopic topic, int detail, TChangeOrigin origin) {
    switch (topic) {
    case TChangeTopic::RoomTypes: emit RoomTypesChanged(); break;
    case TChangeTopic::ServiceTypes: emit ServiceTypesChanged(); break;
    case TChangeTopic::Lookups: emit LookupsChanged(detail); break;
    case TChangeTopic::Guests: emit GuestsChanged(); break;
    case TChangeTopic::Reservations: emit ReservationsChanged(origin); break;
    }
}

void TChangeNotifier::EmitHeard(const QByteArray& topicText) {
    if (topicText == TSqlEngine::AnyTopic) {
        for (const TTopicName& name : TopicNames) {
            if (name.Topic != TChangeTopic::Lookups)
                Emit(name.Topic, 0, TChangeOrigin::OtherDesk);
        }
        // The "anything" topic emits the lookup signal once for each kind from 1 to
        // LookupKindCount, since that signal names its kind; the other topics are emitted once
        // each.
        for (int kind = 1; kind <= LookupKindCount; ++kind)
            Emit(TChangeTopic::Lookups, kind, TChangeOrigin::OtherDesk);
        return;
    }
    const qsizetype colon = topicText.indexOf(':');
    const QByteArray name = colon < 0 ? topicText : topicText.left(colon);
    for (const TTopicName& known : TopicNames) {
        if (name == known.Name) {
            bool numeric = true;
            // "lookups:3" gives detail 3, and text without a colon gives 0. "lookups:" or
            // "lookups:x" clears numeric, so it ends in the log below.
            const int detail = colon < 0 ? 0 : topicText.mid(colon + 1).toInt(&numeric);
            if (numeric) {
                Emit(known.Topic, detail, TChangeOrigin::OtherDesk);
                return;
            }
        }
    }
    qCInfo(lcStore).noquote() << "another desk announced a change this program does not know:"
                              << QString::fromUtf8(topicText);
}
