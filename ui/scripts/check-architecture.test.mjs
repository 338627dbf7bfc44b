import { describe, expect, it } from 'vitest';
import { architectureProblems } from './check-architecture.mjs';

const doc = [
  '# The page',
  '',
  '| layer | folders | what they hold | may import |',
  '|---|---|---|---|',
  '| start | `main.tsx`, `theme.css` (in `src/` itself) | how it starts (`main`) | `app/` |',
  '| app | `app/`, `gone/` | the frame | below |',
  '',
  'Prose may name `elsewhere/` freely.',
].join('\n');

describe('architectureProblems', () => {
  it('names what src/ holds that the table leaves out, and what the table names that is gone', () => {
    const entries = [
      { name: 'main.tsx', folder: false },
      { name: 'theme.css', folder: false },
      { name: 'editHistory.ts', folder: false },
      { name: 'main.test.tsx', folder: false },
      { name: 'app', folder: true },
      { name: 'test', folder: true },
      { name: 'shell', folder: true },
    ];
    expect(architectureProblems(doc, entries)).toEqual([
      'src/editHistory.ts is not in the table of layers',
      'src/shell/ is not in the table of layers',
      'the table names src/gone/, which is gone',
    ]);
  });
});
