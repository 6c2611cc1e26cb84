#pragma once
// Service types, services and who used them.

#include "core/store/group_records.h"
#include "core/store/guest_records.h"
#include "core/store/service_records.h"
#include "core/store/store_core.h"

class TServiceStore : public virtual TStoreCore {
public:
    // --- service types
    void LoadServiceTypes(TServiceTypeList& list);
    // True when another live type (not `id`) has the name, letter case ignored.
    bool ServiceTypeNameExists(int id, const QString& name);
    // Saves the type, then writes its (possibly new) name into every service
    // of the type, deleted ones included, in one transaction; tells the
    // notifier (ServiceTypesChanged).
    void SaveServiceType(TServiceType& serviceType);
    // Soft delete; refused (TRuleError, StillInUse) while live services are
    // of the type. Tells the notifier (ServiceTypesChanged).
    void DeleteServiceType(int id);

    // --- services
    // The live services of a service group (its filter: all, or of one type).
    int CountServices(const TGroup& group);
    // "All Services" (counted only by RecountServiceGroups) and one counted
    // group per live type. Never throws: a failure leaves the groups built so far.
    void LoadServiceGroups(TGroupList& groups);
    // Counts every group anew from its filter.
    void RecountServiceGroups(TGroupList& groups);
    // The services of a group of LoadServiceGroups; a group of another
    // section throws THotelError.
    void LoadServices(TServiceList& list, const TGroup& group);
    // Live services whose name and code start with the trimmed prefixes
    // (blank prefixes are left out), of the type when serviceTypeID > 0.
    void SearchServices(TServiceList& list, const QString& namePrefix, const QString& codePrefix,
                        int serviceTypeID);
    bool ServiceNameExists(int id, const QString& name);
    void SaveService(TService& service);
    // Soft delete; charges already made keep their copies of the service.
    void DeleteService(int id);
    // Every live guest charged the service on a live line of a live
    // reservation, each once.
    void LoadGuestsByService(TGuestList& guests, int serviceID);
};
