#include "linklib/LinkStation.h"

#include <algorithm>
#include <cstring>

#include "framework/SecureWipe.h"

#include "linklib/Crc16.h"

namespace linklib {

namespace {

uint32_t ReadLe32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool CrcMatches(const uint8_t* frame, size_t covered)
{
    uint16_t crc = Crc16(frame, covered);
    return frame[covered] == (crc & 0xFF) && frame[covered + 1] == (crc >> 8);
}

}  // namespace

CLinkStation::CLinkStation(uint8_t address) : m_address(address) {}

CLinkStation::~CLinkStation() = default;

// ---------------------------------------------------------------- worker --

void CLinkStation::Poll(ILinkLine& line, uint8_t& lastPolled, uint8_t* frame)
{
    if (m_address != lastPolled) {
        lastPolled = m_address;
        line.SetBreakPending(true);
    }
    line.SleepMs(1);
    SendNext(line, frame);
    ReceiveFrame(line, frame);
}

int CLinkStation::Write(ILinkLine& line, const uint8_t* frame, size_t n, uint8_t kind)
{
    if (line.WriteFrame(frame, static_cast<uint16_t>(n)) != 0) {
        m_lastSent = kSentWriteFailed;
        return 1;
    }
    m_lastSent = kind;
    return 0;
}

int CLinkStation::SendUFrame(ILinkLine& line, uint8_t* frame, uint8_t control)
{
    // After SNRM or DISC both sides count from 0; the request and the answer
    // in progress carry on from where they were.
    m_vs = 0;
    m_vr = 0;
    size_t n = BuildUFrame(frame, m_address, kHostAddress, control);
    return Write(line, frame, n, control);
}

int CLinkStation::SendSFrame(ILinkLine& line, uint8_t* frame, uint8_t type)
{
    size_t n = BuildSFrame(frame, m_address, kHostAddress, type, m_vr);
    return Write(line, frame, n, type == kRR ? kSentRR : kSentRNR);
}

int CLinkStation::SendIFrame(ILinkLine& line, uint8_t* frame)
{
    size_t n = BuildIFrame(frame, m_address, kHostAddress, m_vs, m_vr, m_sendSegment,
                           m_sendSegmentLength);
    if (n == 0)
        return 1;
    const int rc = Write(line, frame, n, kSentI);
    // A repeat is built again from the segment: the frame keeps no copy.
    SecureWipe(frame, n);
    return rc;
}

void CLinkStation::Default(ILinkLine& line, uint8_t* frame)
{
    if (m_peerReady && IsSendPending() && m_sendSegmentLength > 0)
        SendIFrame(line, frame);
    else if (IsAnswerComplete())
        SendSFrame(line, frame, kRNR);
    else
        SendSFrame(line, frame, kRR);
}

bool CLinkStation::AcknowledgementCheck(ILinkLine& line, uint8_t* frame)
{
    if (m_recvNR == m_vs)
        return true;  // nothing new acknowledged
    m_vs = (m_vs + 1) & 7;
    if (m_recvNR == m_vs) {
        NextSegment();
        return true;
    }
    SendUFrame(line, frame, kDISC);
    return false;
}

void CLinkStation::SendNext(ILinkLine& line, uint8_t* frame)
{
    switch (m_receivedKind) {
    case kRecvInitial:
    case kRecvFRMR:
        SendUFrame(line, frame, kSNRM);
        return;
    case kRecvUA:
        if (m_lastSent == kSentDISC)
            SendUFrame(line, frame, kSNRM);
        else
            Default(line, frame);
        return;
    case kRecvBad:
    case kRecvTimeout:
        switch (m_lastSent) {
        case kSentRR:
        case kSentRNR:
            SendSFrame(line, frame, m_lastSent == kSentRR ? kRR : kRNR);
            return;
        case kSentI:
            if (IsSendPending() && m_sendSegmentLength > 0) {
                SendIFrame(line, frame);
                return;
            }
            break;
        case kSentSNRM:
        case kSentDISC:
            SendUFrame(line, frame, m_lastSent);
            return;
        default:
            break;
        }
        Default(line, frame);
        return;
    case kRecvRR:
        m_peerReady = true;
        if (AcknowledgementCheck(line, frame))
            Default(line, frame);
        return;
    case kRecvNotReady:
        m_peerReady = false;
        if (AcknowledgementCheck(line, frame))
            Default(line, frame);
        return;
    case kRecvI: {
        if (m_recvNS == m_vr) {
            // Does this frame also acknowledge the last segment of the request?
            bool finishes = IsSendPending() && m_recvNR == ((m_vs + 1) & 7) &&
                            m_sentOffset + m_sendSegmentLength >= m_requestLength;
            if (StoreSegment(finishes) == 0)
                m_vr = (m_vr + 1) & 7;
        } else if (m_recvNS == ((m_vr + 7) & 7)) {
            // A repeated frame: its data is already stored.
        } else {
            SendUFrame(line, frame, kDISC);
            return;
        }
        if (AcknowledgementCheck(line, frame))
            Default(line, frame);
        return;
    }
    default:
        Default(line, frame);
        return;
    }
}

void CLinkStation::ReceiveFrame(ILinkLine& line, uint8_t* frame)
{
    if (line.ReadBytes(frame, kShortFrameSize) != 0) {
        m_receivedKind = kRecvTimeout;
        return;
    }
    if (frame[0] != kHostAddress || frame[1] != m_address) {
        m_receivedKind = kRecvBad;
        return;
    }
    switch (ClassifyControl(frame[2])) {
    case FrameClass::I: OnIFrame(line, frame); break;
    case FrameClass::U: OnUFrame(frame); break;
    case FrameClass::S: OnSFrame(frame); break;
    }
}

void CLinkStation::OnUFrame(const uint8_t* frame)
{
    if (!CrcMatches(frame, 3)) {
        m_receivedKind = kRecvBad;
        return;
    }
    uint8_t control = frame[2];
    m_receivedKind = (control == kUA || control == kFRMR) ? control : uint8_t(kRecvBad);
}

void CLinkStation::OnSFrame(const uint8_t* frame)
{
    if (!CrcMatches(frame, 3)) {
        m_receivedKind = kRecvBad;
        return;
    }
    m_receivedKind = ControlSType(frame[2]) == kRR ? kRecvRR : kRecvNotReady;
    m_recvNR = ControlNR(frame[2]);
}

void CLinkStation::OnIFrame(ILinkLine& line, uint8_t* frame)
{
    uint8_t length = static_cast<uint8_t>(frame[3] - 1);
    if (length == 0 || length > kMaxSegment) {
        m_receivedKind = kRecvBad;
        return;
    }
    // Five bytes are in; the rest of the data and the CRC follow.
    if (line.ReadBytes(frame + kShortFrameSize, static_cast<uint16_t>(length + 1)) != 0) {
        m_receivedKind = kRecvTimeout;
        return;
    }
    if (!CrcMatches(frame, length + 4u)) {
        m_receivedKind = kRecvBad;
        return;
    }
    m_receivedKind = kRecvI;
    m_recvNS = ControlNS(frame[2]);
    m_recvNR = ControlNR(frame[2]);
    std::memcpy(m_recvSegment, frame + 4, length);
    m_recvSegmentLength = length;
}

int CLinkStation::NextSegment()
{
    if (!IsSendPending())
        return 1;
    m_sentOffset += m_sendSegmentLength;
    m_sendSegmentLength = 0;
    if (m_sentOffset >= m_requestLength) {
        // The whole request is acknowledged: hand the buffer back, cleared
        // (a request may carry a password).
        SecureWipe(m_requestBuffer, m_requestLength);
        SecureWipe(m_sendSegment, sizeof m_sendSegment);
        m_acknowledged = CurrentSequence();
        m_request.fetch_and(~1u, std::memory_order_acq_rel);
        return 0;
    }
    size_t n = std::min<size_t>(kMaxSegment, m_requestLength - m_sentOffset);
    std::memcpy(m_sendSegment, m_requestBuffer + m_sentOffset, n);
    m_sendSegmentLength = static_cast<uint8_t>(n);
    return 0;
}

int CLinkStation::StoreSegment(bool finishesRequest)
{
    if (IsAnswerComplete())
        return 1;
    const uint32_t length = m_recvSegmentLength;
    bool lengthKnown = m_receivedLength >= 4;
    if (!lengthKnown && m_receivedLength + length >= 4) {
        // The expected length comes from the first 4 bytes actually received,
        // even when they arrive in more than one segment.
        uint8_t first[4];
        std::memcpy(first, m_answerBuffer, m_receivedLength);
        std::memcpy(first + m_receivedLength, m_recvSegment, 4 - m_receivedLength);
        uint32_t expected = ReadLe32(first);
        if (expected > kMessageSize)
            return 1;  // never acknowledged: the caller's wait runs out
        m_expectedLength = expected;
        lengthKnown = true;
    }
    if (m_receivedLength == 0) {
        // A new answer. The register answers its requests in the order it
        // took them, so this one answers the oldest request that it has
        // acknowledged completely (at the latest by this very frame) and not
        // answered yet. With none waiting it answers nothing that is asked.
        uint32_t acknowledged = finishesRequest ? CurrentSequence() : m_acknowledged;
        m_answerSequence = m_answered < acknowledged ? ++m_answered : 0;
    }
    // Bytes beyond the message size lie beyond the announced length too
    // (it is at most kMessageSize): they are dropped, never stored.
    uint32_t room = static_cast<uint32_t>(kMessageSize) - m_receivedLength;
    uint32_t stored = std::min(length, room);
    std::memcpy(m_answerBuffer + m_receivedLength, m_recvSegment, stored);
    m_receivedLength += stored;
    m_recvSegmentLength = 0;
    if (lengthKnown && (m_receivedLength >= m_expectedLength || stored < length)) {
        if (m_answerSequence != CurrentSequence()) {
            // Late answer to a request whose wait ran out: drop it.
            m_receivedLength = 0;
            m_expectedLength = 0;
        } else {
            m_answerComplete.store(true, std::memory_order_release);
        }
    }
    return 0;
}

// --------------------------------------------------------- caller thread --

bool CLinkStation::HasAnswerFor(uint32_t sequence) const
{
    return IsAnswerComplete() && m_answerSequence == sequence;
}

void CLinkStation::DiscardStaleAnswer(uint32_t sequence)
{
    if (IsAnswerComplete() && m_answerSequence != sequence) {
        m_receivedLength = 0;
        m_expectedLength = 0;
        m_answerComplete.store(false, std::memory_order_release);
    }
}

bool CLinkStation::QueueRequest(const uint8_t* request, size_t length, uint32_t& sequence)
{
    if (IsSendPending() || length == 0 || length > kMessageSize)
        return false;
    sequence = CurrentSequence() + 1;
    DiscardStaleAnswer(sequence);
    std::memcpy(m_requestBuffer, request, length);
    m_requestLength = static_cast<uint32_t>(length);
    m_sentOffset = 0;
    size_t n = std::min<size_t>(kMaxSegment, length);
    std::memcpy(m_sendSegment, m_requestBuffer, n);
    m_sendSegmentLength = static_cast<uint8_t>(n);
    // Publish last: the worker never sees a request that is not ready.
    m_request.store((sequence << 1) | 1u, std::memory_order_release);
    return true;
}

bool CLinkStation::HoldsRequestBytes() const
{
    uint8_t any = 0;
    for (uint8_t b : m_requestBuffer)
        any |= b;
    for (uint8_t b : m_sendSegment)
        any |= b;
    return any != 0;
}

bool CLinkStation::TakeAnswer(uint8_t* out, size_t& length)
{
    if (!IsAnswerComplete())
        return false;
    length = std::min<size_t>(m_receivedLength, kMessageSize);
    std::memcpy(out, m_answerBuffer, length);
    m_receivedLength = 0;
    m_expectedLength = 0;
    m_answerComplete.store(false, std::memory_order_release);
    return true;
}

}  // namespace linklib
