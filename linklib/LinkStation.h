// One secondary station (a connected register) of the polled link: the link
// state machine (what frame to send next, how a received frame is taken),
// segmentation of the request and reassembly of the answer.
//
// Threads: Poll and everything it calls run on the worker thread only. The
// caller's thread touches a station only through QueueRequest, TakeAnswer,
// DiscardStaleAnswer and the Is... queries. Two hand-overs, no lock:
//  - request: the caller fills the request buffer and the first segment, then
//    publishes send pending (release); the worker clears it (release) after
//    the last segment is acknowledged and then no longer reads the request.
//  - answer: the worker fills the answer buffer, then sets answer complete
//    (release); the caller copies the answer and clears the flag (release),
//    after which the worker may write the buffer again.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "linklib/Frame.h"
#include "linklib/LinkLine.h"

namespace linklib {

constexpr size_t kMessageSize = 1500;

// What the host sent last.
enum : uint8_t {
    kSentRR = 0,
    kSentRNR = 1,
    kSentI = 2,
    kSentNothing = 3,
    kSentWriteFailed = 5,
    kSentDISC = kDISC,
    kSentSNRM = kSNRM,
};

// Outcome of the last receive.
enum : uint8_t {
    kRecvRR = 0,
    kRecvNotReady = 1,  // RNR, REJ or SREJ
    kRecvI = 2,
    kRecvInitial = 3,
    kRecvBad = 4,
    kRecvTimeout = 5,
    kRecvUA = kUA,
    kRecvFRMR = kFRMR,
};

class CLinkStation {
public:
    explicit CLinkStation(uint8_t address);
    virtual ~CLinkStation();
    CLinkStation(const CLinkStation&) = delete;
    CLinkStation& operator=(const CLinkStation&) = delete;

    uint8_t GetAddress() const { return m_address; }

    // --- worker thread ---
    // One exchange: break when the polled station changes, 1 ms pause, one
    // frame out, one frame in. lastPolled is the library-wide last address,
    // frame the shared frame buffer.
    void Poll(ILinkLine& line, uint8_t& lastPolled, uint8_t* frame);
    void SendNext(ILinkLine& line, uint8_t* frame);
    void ReceiveFrame(ILinkLine& line, uint8_t* frame);

    // --- caller's thread ---
    bool IsSendPending() const { return (m_request.load(std::memory_order_acquire) & 1) != 0; }
    bool IsAnswerComplete() const { return m_answerComplete.load(std::memory_order_acquire); }
    // True when a complete answer waits that answers the request of the given
    // sequence number (QueueRequest's result).
    bool HasAnswerFor(uint32_t sequence) const;
    // Queues a request of length bytes (at most kMessageSize, at least 1).
    // Returns false, doing nothing, while an earlier request is still being
    // sent. A complete answer still waiting belongs to an earlier request and
    // is dropped. sequence receives the request's number.
    bool QueueRequest(const uint8_t* request, size_t length, uint32_t& sequence);
    // Copies the complete answer (at most kMessageSize bytes) to out and
    // frees the answer buffer: true, with length set; false when none waits.
    bool TakeAnswer(uint8_t* out, size_t& length);
    // Whether the station still holds bytes of a request (in its request
    // buffer or its segment): a request may carry a password, so both are
    // cleared once the whole request is acknowledged.
    bool HoldsRequestBytes() const;
    // Drops a complete answer that does not answer the given request.
    void DiscardStaleAnswer(uint32_t sequence);

    // --- state, for tests and the worker ---
    uint8_t ReceivedKind() const { return m_receivedKind; }
    uint8_t LastSent() const { return m_lastSent; }
    unsigned VS() const { return m_vs; }
    unsigned VR() const { return m_vr; }
    bool PeerReady() const { return m_peerReady; }
    uint32_t SentOffset() const { return m_sentOffset; }
    uint32_t ReceivedLength() const { return m_receivedLength; }

    // Worker side of segmentation and reassembly (public for tests).
    // NextSegment: 1 when no request is being sent, else 0.
    int NextSegment();
    // StoreSegment: 0 accepted, 1 refused (an answer waits untaken, or the
    // announced length is above kMessageSize). finishesRequest: the frame
    // carrying the segment also acknowledges the request's last segment.
    int StoreSegment(bool finishesRequest);

private:
    int SendUFrame(ILinkLine& line, uint8_t* frame, uint8_t control);
    int SendSFrame(ILinkLine& line, uint8_t* frame, uint8_t type);
    int SendIFrame(ILinkLine& line, uint8_t* frame);
    int Write(ILinkLine& line, const uint8_t* frame, size_t n, uint8_t kind);
    void Default(ILinkLine& line, uint8_t* frame);
    // false when it sent DISC (sequence error).
    bool AcknowledgementCheck(ILinkLine& line, uint8_t* frame);
    void OnUFrame(const uint8_t* frame);
    void OnSFrame(const uint8_t* frame);
    void OnIFrame(ILinkLine& line, uint8_t* frame);
    uint32_t CurrentSequence() const { return m_request.load(std::memory_order_acquire) >> 1; }

    const uint8_t m_address;

    // Link state (worker only).
    bool m_peerReady = true;
    uint8_t m_receivedKind = kRecvInitial;
    uint8_t m_lastSent = kSentNothing;
    unsigned m_vs = 0, m_vr = 0;            // V(S), V(R)
    unsigned m_recvNR = 0, m_recvNS = 0;    // received N(R), N(S)
    uint8_t m_sendSegment[kMaxSegment] = {};
    uint8_t m_sendSegmentLength = 0;
    uint8_t m_recvSegment[kMaxSegment] = {};
    uint8_t m_recvSegmentLength = 0;

    // Request: written by the caller before send pending is published, read
    // by the worker while it is set. m_request: bit 0 send pending, the other
    // bits the request's sequence number; one word, so both are seen together.
    uint8_t m_requestBuffer[kMessageSize] = {};
    uint32_t m_requestLength = 0;
    uint32_t m_sentOffset = 0;
    std::atomic<uint32_t> m_request{0};

    // Answer: written by the worker while answer complete is clear.
    uint8_t m_answerBuffer[kMessageSize] = {};
    uint32_t m_expectedLength = 0;  // valid once 4 bytes are in
    uint32_t m_receivedLength = 0;
    uint32_t m_answerSequence = 0;  // request this answer belongs to
    // Worker: the request whose last segment the register acknowledged last,
    // and the request the answer begun last belongs to. Answers are matched
    // to requests in the order the register acknowledged them, whatever the
    // host was doing meanwhile.
    uint32_t m_acknowledged = 0;
    uint32_t m_answered = 0;
    std::atomic<bool> m_answerComplete{false};
};

}  // namespace linklib
