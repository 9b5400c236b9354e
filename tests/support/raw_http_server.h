#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QUrl>

class QTcpServer;

// A bare HTTP/1.1 peer on 127.0.0.1 for exchanges FakeBackOffice cannot script: a request body
// taken in a little at a time, a reply written a little at a time, a reply that never ends.
// Each connection reads one request, then writes the scripted reply.
class RawHttpServer : public QObject {
  Q_OBJECT

 public:
  struct Script {
    // Reading the request: at most readChunk bytes every readIntervalMs (0: as they come)
    // until slowBytes are in (0: to the end), then as they come.
    qint64 readChunk = 0;
    int readIntervalMs = 0;
    qint64 slowBytes = 0;
    // Written once the whole request is in: head (status line and headers), then body.
    QByteArray head;
    QByteArray body;
    // The body in pieces of writeChunk bytes every writeIntervalMs (0: at once).
    qint64 writeChunk = 0;
    int writeIntervalMs = 0;
    // Writes the (non-empty) body again and again until the client goes away.
    bool endless = false;
  };

  explicit RawHttpServer(Script script, QObject* parent = nullptr);
  ~RawHttpServer() override;

  QUrl baseUrl() const;

  // A head for the status and headers; Content-Length is not added.
  static QByteArray head(int status, const QList<QPair<QByteArray, QByteArray>>& headers = {});
  // A complete 200 reply head and body for a JSON body.
  static Script jsonReply(const QByteArray& json);

  // The requests taken in completely: head and body as received.
  QList<QByteArray> requests() const { return requests_; }

 private:
  class Connection;

  Script script_;
  QTcpServer* server_;
  QList<QByteArray> requests_;
};
