// Transmits 1000 PLU records to the simulated register and receives them
// back over the link library's engine on a virtual line at 38400 Bd, and
// prints for each road the line time it took, the time its frames' bytes
// alone take at that speed (10 bits a byte) and the ratio of the two, with
// the processor time the program spent.
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "HostStack.h"
#include "withcomm/EngineLink.h"
#include "bench/common/PluBenchRecord.h"
#include "comm/EcrLink.h"
#include "comm/EcrModel.h"
#include "comm/EcrRK4.h"
#include "comm/SerialPort.h"
#include "records/EditedTable.h"
#include "records/FieldDesc.h"
#include "records/ResultCodes.h"

using namespace simtest;

namespace {

// The port, the simulator and the line time in Print all take this value; they must agree for the
// ratio to mean anything.
constexpr int kBaud = 38400;
constexpr uint32_t kRecords = 1000;


class CPluTable : public CEditedTable {
public:
    CPluTable() : CEditedTable(0) { SetMaxRecords(-1); }
    ~CPluTable() override { RemoveAll(1); }
    int CreateRecords(uint32_t n, CRecord** out) override
    {
        for (uint32_t i = 0; i < n; ++i)
            out[i] = new benchplu::CPluRecord(this);
        return static_cast<int>(n);
    }
};

// The PLU set's register rows: what is transmitted, and received.
std::vector<EcrAttrRow> PluRows()
{
    std::vector<EcrAttrRow> r = {
        {0, 0, 5, 4, 1, 3, 3, 3, 3, 3}, {1, 1, 8, 8, 1, 3, 1, 1, 1, 1}, {2, 2, 6, 20, 1, 3, 1, 1, 1, 1},
        {3, 3, 0, 8, 1, 3, 1, 1, 1, 1}, {4, 4, 0, 8, 1, 3, 1, 1, 1, 1}, {5, 5, 1, 8, 1, 3, 1, 1, 1, 1},
    };
    // Ids 6 to 26 are 21 one-byte members with equal settings.
    for (uint16_t id = 6; id <= 26; ++id)
        r.push_back({id, id, 3, 1, 1, 3, 1, 1, 1, 1});
    // Up to 26 the first two columns are equal; here 29 goes with 27 and 30 with 28, so these rows
    // can't join the loop. They bring the total to 29 rows and 93 bytes.
    r.push_back({29, 27, 1, 8, 1, 2, 2, 2, 2, 3});
    r.push_back({30, 28, 0, 8, 1, 2, 2, 2, 2, 3});
    return r;
}

// A snapshot of running totals; only the difference between two of them describes a road.
struct Mark {
    uint64_t us;
    unsigned long bytes;
    unsigned long frames;
    std::clock_t cpu;
};

Mark Now(const HostStack& s)
{
    const sim::SimCounters& c = s.engine.counters();
    // Bytes and frames of both directions are added up, so replies count as well as requests.
    return {s.clock.us, c.bytesIn + c.bytesOut, c.framesIn + c.framesOut, std::clock()};
}

void Print(const char* road, const Mark& a, const Mark& b, int rc)
{
    const double line = (b.us - a.us) / 1e6;
    // Ten bits a byte: 38400 bytes make 384000 bits, which take 10.0 s at this speed.
    const double model = (b.bytes - a.bytes) * 10.0 / kBaud;
    std::printf("%-9s rc=%d  %lu frames, %lu bytes  line %.2f s  bytes alone %.2f s  ratio %.2f  cpu %.2f s\n",
                road, rc, b.frames - a.frames, b.bytes - a.bytes, line, model, model > 0 ? line / model : 0.0,
                static_cast<double>(b.cpu - a.cpu) / CLOCKS_PER_SEC);
}

} // namespace

int main()
{
    GetSerialPortList().Clear();
    auto port = std::make_unique<CSerialPort>(1);
    port->SetBaudRate(kBaud);
    GetSerialPortList().Add(std::move(port));
    std::vector<EcrAttrRow> rows = PluRows();
    RegisterEcrAttrRows(0, ECR_KIND_RECORD_SET, false, rows.data(), static_cast<int>(rows.size()));

    sim::SimOptions options;
    options.baud = kBaud;
    HostStack stack(options);
    EngineLink link(stack.host);
    // The global pointer doesn't own the link, so the link must outlive its use by the device.
    SetEcrLink(&link);
    auto device = std::make_unique<CEcrRK4>();
    device->SetComPort(1);

    CPluTable sent;
    for (uint32_t k = 1; k <= kRecords; ++k) {
        auto* r = new benchplu::CPluRecord(&sent);
        r->d.key = k;
        r->d.barcode = 8590000000000ull + k;
        std::snprintf(r->d.name, sizeof r->d.name, "PLU %u", k);
        r->d.price1 = 10000 * static_cast<int64_t>(k);
        sent.InsertSorted(r, 0);
        // The record road transmits marked records, so each one is marked here.
        r->SetMark(1);
    }
    // Called for its effect on the device, before the first mark, so its cost stays out of the
    // transmit figures.
    device->GetRecordMemberList(0, false);

    std::printf("%u PLU records at %d Bd\n", kRecords, kBaud);
    Mark a = Now(stack);
    int rc = device->Transmit(&sent);
    Mark b = Now(stack);
    Print("transmit", a, b, rc);

    CPluTable back;
    a = Now(stack);
    // The range is wider than the 1000 keys sent, so it covers them all.
    rc = device->Receive(&back, true, 1, 999999, false);
    b = Now(stack);
    Print("receive", a, b, rc);
    // Showing both counts tells whether records were lost on the way out or on the way back.
    std::printf("in the register %zu, received %d\n", stack.contents.sets[0].records.size(), back.GetRecordCount());

    // The device goes while the link is still installed; the global pointer is then cleared before
    // the link itself is destroyed on return.
    device.reset();
    SetEcrLink(nullptr);
    return back.GetRecordCount() == static_cast<int>(kRecords) ? 0 : 1;
}
