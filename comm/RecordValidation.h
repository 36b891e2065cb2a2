// The register's acceptance rules for a record, per table type. Each
// validator reads the members it needs through a reader and answers -1 when
// the record may be stored, else the member id of the first member that
// breaks a rule (rules are tested in order; comparisons are unsigned).
#pragma once

#include <cstdint>
#include <functional>

struct MemberValue;

// Fills out with a newly allocated value of the member (the caller frees
// it); false when the record has no such member. A member that cannot be
// read fails its rule.
using MemberReader = std::function<bool(uint16_t memberId, MemberValue& out)>;

constexpr int kRecordValid = -1;

int ValidatePluRecord(const MemberReader& read);
int ValidateDeptRecord(const MemberReader& read);
int ValidateSurDiscRecord(const MemberReader& read);
int ValidatePaymentRecord(const MemberReader& read);
int ValidateCashierRecord(const MemberReader& read);     // types 4 and 13
int ValidateCustomerRecord(const MemberReader& read);
int ValidateDptGroupRecord(const MemberReader& read);
int ValidateLinkPluRecord(const MemberReader& read);
int ValidatePromoRecord(const MemberReader& read);
int ValidateSaleUnitRecord(const MemberReader& read);
int ValidateDescTextRecord(const MemberReader& read);
int ValidateLinkTextRecord(const MemberReader& read);
int ValidateDirectKeyRecord(const MemberReader& read);
int ValidateCustTextRecord(const MemberReader& read);
int ValidateHappyHourRecord(const MemberReader& read);
int ValidateFunctionRange(int type, const MemberReader& read);   // 201-209

// Dispatch by table type; types without rules are always acceptable.
int ValidateRecordOfType(int type, const MemberReader& read);

// Largest record ID of a report-execution request (201-209), 0 for others.
uint32_t GetFunctionRangeMaximum(int type);

// A happy-hour time code: hours * 10 + tens of minutes, at most 235, its
// last digit at most 5.
bool IsHappyHourTimeCode(uint64_t code);
