import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import type { AddressInfo } from 'node:net';
import { extname, join, normalize } from 'node:path';

// A plain static web host, as a user would put the app on one: files as they are,
// a 404 for anything else, no fallback document. It serves one folder of the
// build below a folder of its own origin (an app need not own its origin's root)
// and records every request that reaches it.

const types: Record<string, string> = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

export const appFolder = '/table/';

export interface StaticHost {
  /** The app's address: the origin and the folder it is served from. */
  url: string;
  /** Paths below the app's folder, in the order they were asked for. */
  requests: string[];
  /** Serves another build from now on, as a host does after a new upload. */
  serve(folder: string): void;
  close(): Promise<void>;
}

export async function startStaticHost(folder: string): Promise<StaticHost> {
  const requests: string[] = [];
  const server = createServer(async (request, response) => {
    const path = new URL(request.url!, 'http://host').pathname;
    requests.push(path.startsWith(appFolder) ? path.slice(appFolder.length) : path);
    const file = path.startsWith(appFolder)
      ? normalize(path.slice(appFolder.length) || 'index.html')
      : '..';
    try {
      if (file.startsWith('..')) throw new Error('outside the app');
      const body = await readFile(join(folder, file));
      // Every request is seen here, never answered by the browser's own HTTP cache.
      response.writeHead(200, {
        'content-type': types[extname(file)] ?? 'application/octet-stream',
        'cache-control': 'no-store',
      });
      response.end(body);
    } catch {
      response.writeHead(404, { 'content-type': 'text/plain' }).end('Not found');
    }
  });
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address() as AddressInfo;
  return {
    url: `http://127.0.0.1:${port}${appFolder}`,
    requests,
    serve: (next) => {
      folder = next;
    },
    close: () =>
      new Promise((resolve) => {
        server.closeAllConnections();
        server.close(() => resolve());
      }),
  };
}
