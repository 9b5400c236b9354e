/*
 * Answers each connection from one script over a bare TCP socket, with the pace of reading and
 * writing set by the test. The server gives every accepted socket its own Connection, which
 * gathers bytes in take() until the head and the announced body are in and adds them to the
 * server's request list. It then sends the scripted head and lets writeMore() put out the body,
 * first directly and after that from a timer. Connections look the script up in their owner at
 * each step instead of holding a copy.
 */
#include "support/raw_http_server.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <stdexcept>

namespace {

// Keeps the server's own send buffer small while a body is written out.
constexpr qint64 kMaxPendingWrite = 256 * 1024;

// Content-Length of a request head; 0 when absent.
qint64 contentLength(const QByteArray& head) {
  // Splitting at the line feed leaves a carriage return on each line, which trimmed() removes:
  // "Content-Length: 12\r" gives 12. The name is compared in lower case because header names are
  // case-insensitive.
  for (const QByteArray& line : head.split('\n')) {
    const qsizetype colon = line.indexOf(':');
    if (colon < 0) continue;
    if (line.left(colon).trimmed().toLower() == "content-length")
      return line.mid(colon + 1).trimmed().toLongLong();
  }
  return 0;
}

}  // namespace

class RawHttpServer::Connection : public QObject {
 public:
  Connection(RawHttpServer* owner, QTcpSocket* socket) : QObject(owner), owner_(owner), socket_(socket) {
    socket_->setParent(this);
    const Script& script = owner_->script_;
    QObject::connect(socket_, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    if (script.readChunk > 0) {
      // A bounded read buffer makes Qt stop draining the socket, so the sender is slowed by TCP
      // itself and not just by late calls to read().
      socket_->setReadBufferSize(script.readChunk);
      QObject::connect(&reader_, &QTimer::timeout, this, [this] { take(owner_->script_.readChunk); });
      reader_.start(script.readIntervalMs);
    } else {
      readAsTheyCome();
    }
    QObject::connect(&writer_, &QTimer::timeout, this, [this] { writeMore(); });
  }

 private:
  void readAsTheyCome() {
    reader_.stop();
    // Zero means an unlimited buffer in Qt.
    socket_->setReadBufferSize(0);
    QObject::connect(socket_, &QTcpSocket::readyRead, this, [this] { take(socket_->bytesAvailable()); });
  }

  void take(qint64 max) {
    // One request is recorded per connection, so whatever arrives after it is read and dropped.
    if (answering_) {
      socket_->readAll();
      return;
    }
    received_ += socket_->read(max);
    const qint64 slowBytes = owner_->script_.slowBytes;
    if (reader_.isActive() && slowBytes > 0 && received_.size() >= slowBytes) {
      readAsTheyCome();
      // Bytes already buffered may raise no further readyRead, so they are fetched here at the
      // switch.
      received_ += socket_->readAll();
    }
    const qsizetype headEnd = received_.indexOf("\r\n\r\n");
    // The 4 is the blank line's length: a head ending at 40 with a Content-Length of 10 is
    // complete at 54 bytes.
    if (headEnd < 0 || received_.size() < headEnd + 4 + contentLength(received_.left(headEnd))) return;
    answering_ = true;
    reader_.stop();
    owner_->requests_.append(received_);
    socket_->write(owner_->script_.head);
    writeMore();
    if (socket_->state() == QAbstractSocket::ConnectedState && !finishedWriting()) {
      writer_.start(owner_->script_.writeIntervalMs);
    }
  }

  bool finishedWriting() const {
    const Script& script = owner_->script_;
    // An endless script with an empty body counts as finished, which also keeps writeMore() from
    // taking a remainder by zero.
    return (!script.endless || script.body.isEmpty()) && written_ >= script.body.size();
  }

  void writeMore() {
    const Script& script = owner_->script_;
    if (finishedWriting()) {
      writer_.stop();
      socket_->disconnectFromHost();
      return;
    }
    // Skipping a tick leaves written_ alone, so the next one goes on from the same offset.
    if (socket_->bytesToWrite() > kMaxPendingWrite) return;
    const qint64 chunk = script.writeChunk > 0 ? script.writeChunk : script.body.size();
    // The offset wraps for endless bodies: with 10 bytes in chunks of 4 the pieces start at 0, 4
    // and 8, the last holds 2 bytes, and the next starts at 0 again.
    const qsizetype offset = qsizetype(written_ % script.body.size());
    const QByteArray piece = script.body.mid(offset, chunk);
    socket_->write(piece);
    written_ += piece.size();
    if (finishedWriting()) {
      writer_.stop();
      // disconnectFromHost() lets pending bytes go out before it closes.
      socket_->disconnectFromHost();
    }
  }

  RawHttpServer* owner_;
  QTcpSocket* socket_;
  QTimer reader_;
  QTimer writer_;
  QByteArray received_;
  bool answering_ = false;
  qint64 written_ = 0;
};

RawHttpServer::RawHttpServer(Script script, QObject* parent)
    : QObject(parent), script_(std::move(script)), server_(new QTcpServer(this)) {
  // Port 0 lets the system pick a free port, which baseUrl() reports.
  if (!server_->listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("RawHttpServer cannot listen");
  QObject::connect(server_, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* socket = server_->nextPendingConnection()) new Connection(this, socket);
  });
}

RawHttpServer::~RawHttpServer() = default;

QUrl RawHttpServer::baseUrl() const {
  return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_->serverPort()));
}

QByteArray RawHttpServer::head(int status, const QList<QPair<QByteArray, QByteArray>>& headers) {
  QByteArray text = "HTTP/1.1 " + QByteArray::number(status) + " Scripted\r\n";
  for (const auto& [name, value] : headers) text += name + ": " + value + "\r\n";
  return text + "\r\n";
}

RawHttpServer::Script RawHttpServer::jsonReply(const QByteArray& json) {
  Script script;
  script.head = head(200, {{"Content-Type", "application/json"},
                           {"Content-Length", QByteArray::number(json.size())},
                           {"Connection", "close"}});
  script.body = json;
  return script;
}
