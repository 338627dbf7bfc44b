import { describe, expect, it } from 'vitest';
import {
  importProblem,
  importedModules,
  layers,
  placeProblems,
  startFiles,
} from './check-layers.mjs';

describe('importProblem', () => {
  it.each([
    ['main.tsx', 'app/CalculatorApp', null],
    ['app/CalculatorApp.tsx', 'progressive/derived', null],
    ['app/CalculatorApp.tsx', 'matrix/HeadsUpMatrixView', null],
    ['bounty/BountyConfigPanel.tsx', 'common/PlayerCountField', null],
    ['common/PresetSelect.tsx', 'common/preset', null],
    ['common/InputField.tsx', 'fields/rule', null],
    ['fields/rule.ts', 'format/number', null],
    ['progressive/derived.ts', 'engine/index', null],
    ['app/CalculatorApp.tsx', 'engine/index', null],
    ['engine/index.ts', 'engine/load', null],
    ['engine/load.ts', 'engine/generated/engine', null],
    ['shell/keptTable.ts', 'app/state', null],
    ['common/PresetSelect.tsx', 'app/preset', 'app/ lies above common/'],
    ['bounty/ButtonStateSection.tsx', 'app/modes', 'app/ lies above bounty/'],
    ['app/CalculatorApp.tsx', 'shell/desktopShell', 'shell/ lies above app/'],
    ['format/number.ts', 'common/limits', 'common/ lies above format/'],
    ['format/number.ts', 'fields/reading', 'fields/ lies above format/'],
    ['fields/reading.ts', 'common/limits', 'common/ lies above fields/'],
    [
      'bounty/BountyTile.tsx',
      'progressive/SquidTile',
      'bounty/ and progressive/ share a layer and do not import each other',
    ],
    [
      'matrix/marks.ts',
      'traditional/summary',
      'matrix/ and traditional/ share a layer and do not import each other',
    ],
    [
      'format/number.ts',
      'engine/index',
      'format/ and engine/ share a layer and do not import each other',
    ],
    ['app/state.ts', 'engine/types', "the engine's insides are reached through its index"],
    ['progressive/derived.ts', 'engine/load', "the engine's insides are reached through its index"],
    ['app/x.ts', 'engine/generated/engine', "the engine's insides are reached through its index"],
    ['widgets/Thing.tsx', 'common/limits', 'widgets/ has no layer'],
    ['app/x.ts', 'widgets/Thing', 'widgets/ has no layer'],
    // Tests and their support reach whatever they test.
    ['progressive/lifecycle.test.tsx', 'engine/load', null],
    ['progressive/actions.test.ts', 'app/state', null],
    ['test/driver.tsx', 'app/CalculatorApp', null],
  ])('%s importing %s: %s', (from, to, problem) => {
    expect(importProblem(from, to)).toBe(problem);
  });

  // Components below the app are given their values: they may name the engine's types only.
  it.each([
    ['bounty/BountyField.tsx', true, null],
    ['common/PresetSelect.tsx', true, null],
    ['bounty/derived.ts', false, null],
    ['app/CalculatorApp.tsx', false, null],
    [
      'bounty/BountyField.tsx',
      false,
      "a component takes values, not engine calls: import only the engine's types",
    ],
    [
      'common/PresetSelect.tsx',
      false,
      "a component takes values, not engine calls: import only the engine's types",
    ],
  ])('%s importing the engine, types only: %s: %s', (from, typeOnly, problem) => {
    expect(importProblem(from, 'engine/index', typeOnly)).toBe(problem);
  });
});

describe('importedModules', () => {
  it('finds static, multi-line, type, side-effect and dynamic imports, and re-exports', () => {
    const text = [
      "import { a } from '../engine';",
      'import {\n  b,\n  type C,\n} from "./b";',
      "import type { D } from '../common/d';",
      "import './theme.css';",
      "const { E } = await import('./app/E');",
      "export * from './types';",
      "import { h } from 'preact';",
    ].join('\n');
    expect(importedModules(text)).toEqual([
      { specifier: '../engine', typeOnly: false },
      { specifier: './b', typeOnly: false },
      { specifier: '../common/d', typeOnly: true },
      { specifier: './theme.css', typeOnly: false },
      { specifier: './app/E', typeOnly: false },
      { specifier: './types', typeOnly: false },
    ]);
  });
});

describe('placeProblems', () => {
  // src/ as the order knows it, but for the layer folder and start file left out.
  const known = [
    ...layers
      .flat()
      .filter((f) => f !== '.' && f !== 'matrix')
      .map((name) => ({ name, folder: true })),
    ...startFiles.filter((f) => f !== 'editHistory.ts').map((name) => ({ name, folder: false })),
  ];

  it('names a folder without a layer and a file of src/ itself outside the start files', () => {
    const entries = [
      ...known,
      { name: 'test', folder: true },
      { name: 'widgets', folder: true },
      { name: 'firstState.test.tsx', folder: false },
      { name: 'history.ts', folder: false },
    ];
    expect(placeProblems(entries)).toEqual([
      'widgets/ has no layer',
      'history.ts is not among the start files',
      'the order names matrix/, which src/ no longer holds',
      'the order names editHistory.ts, which src/ no longer holds',
    ]);
  });
});
