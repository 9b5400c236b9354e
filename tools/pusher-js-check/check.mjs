// Connects the official pusher-js client to a local Pusher server, subscribes
// to one channel, prints the first event it gets and exits 0 (1 after 15 s).
// Usage: node check.mjs <port> [key] [channel]
import Pusher from 'pusher-js';

const [port, key = '0123456789abcdef0123', channelName = 'kimo-res-1'] = process.argv.slice(2);
if (!port) {
  console.error('usage: node check.mjs <port> [key] [channel]');
  process.exit(2);
}

const giveUp = setTimeout(() => {
  console.error('no event within 15 s');
  process.exit(1);
}, 15000);

const pusher = new Pusher(key, {
  cluster: 'ap1',
  wsHost: '127.0.0.1',
  wsPort: Number(port),
  forceTLS: false,
  enabledTransports: ['ws'],
  disableStats: true,
});

pusher.connection.bind('state_change', ({ previous, current }) => {
  console.log(`connection: ${previous} -> ${current}`);
});
pusher.connection.bind('connected', () => {
  console.log(`socket id: ${pusher.connection.socket_id}`);
});
pusher.connection.bind('error', (error) => {
  console.error('connection error:', JSON.stringify(error));
});

const channel = pusher.subscribe(channelName);
channel.bind('pusher:subscription_succeeded', () => console.log(`subscribed to ${channelName}`));
channel.bind_global((event, data) => {
  if (event.startsWith('pusher:')) return;
  console.log(`event ${event} on ${channelName}: ${JSON.stringify(data)}`);
  clearTimeout(giveUp);
  pusher.disconnect();
  setTimeout(() => process.exit(0), 100);
});
