import type { ComponentChildren } from 'preact';
import { useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { clearProgressiveCaches } from '../engine';
import { bountyActions } from '../bounty/actions';
import { bountyMatrixBound, bountyPanelValues, computeBountyValues } from '../bounty/derived';
import { BountyResultsTable } from '../bounty/BountyResultsTable';
import { bountyPlayerFigures } from '../bounty/playerFigures';
import { bountySummaryFigures } from '../bounty/summary';
import { CatchUpOutOfView } from '../common/CatchUpOutOfView';
import type { ChangeNote } from '../common/change';
import { steadyFigures, type PlayerFigures } from '../common/figures';
import { resetName, type Mode } from '../common/modes';
import { SummaryBlock } from '../common/SummaryBlock';
import { HeadsUpMatrixView } from '../matrix/HeadsUpMatrixView';
import { progressiveActions, progressiveMemoServes } from '../progressive/actions';
import { computeProgressiveValues, progressiveMatrixBound } from '../progressive/derived';
import { progressivePlayerFigures } from '../progressive/playerFigures';
import { ProgressiveResultsTable } from '../progressive/ProgressiveResultsTable';
import { progressiveSummaryFigures } from '../progressive/summary';
import { traditionalActions } from '../traditional/actions';
import {
  computeTraditionalValues,
  traditionalHandsLeft,
  traditionalMatrixBound,
} from '../traditional/derived';
import { traditionalPlayerFigures } from '../traditional/playerFigures';
import { traditionalSummaryFigures } from '../traditional/summary';
import { TraditionalResultsTable } from '../traditional/TraditionalResultsTable';
import { ConfigPanel } from './ConfigPanel';
import { FiguresAnnouncer } from './FiguresAnnouncer';
import { Header } from './Header';
import { ResultsCard } from './ResultsCard';
import { spokenChange } from './spokenChange';
import { createInitialState, selectMode, type AppState } from './state';
import { encodeTable } from './tableText';
import { afterChange, type Step } from './undo';
import { UndoNotice, type UndoOffer } from './UndoNotice';

interface Table {
  state: AppState;
  /** The recent changes, oldest first, each with the state from before it. */
  past: Step[];
}

/** Whether the key is Undo's own (Ctrl+Z, ⌘Z) and meant for the table, not for a field's text. */
function isTableUndo(event: KeyboardEvent): boolean {
  if (!(event.ctrlKey || event.metaKey) || event.altKey || event.shiftKey) return false;
  if (event.key.toLowerCase() !== 'z') return false;
  const target = event.target as HTMLElement | null;
  const textField =
    target instanceof HTMLTextAreaElement ||
    (target instanceof HTMLInputElement && ['text', 'search', ''].includes(target.type)) ||
    target?.isContentEditable;
  return !textField;
}

/** Figures that read as before keep their records, so their tiles are not drawn again. */
function useSteadyFigures(figures: readonly PlayerFigures[]): readonly PlayerFigures[] {
  const last = useRef(figures);
  const steady = useMemo(() => steadyFigures(last.current, figures), [figures]);
  last.current = steady;
  return steady;
}

interface Props {
  /** The state to start from instead of the start state (a table kept across a restart). */
  start?: AppState;
  /** Told every state, the first one included. */
  onState?: (state: AppState) => void;
  /** What the page's host adds under the title. */
  hostControls?: ComponentChildren;
}

/** The whole calculator: it owns every mode's state and lays out the page. */
export function CalculatorApp({ start, onState, hostControls }: Props = {}) {
  const [table, setTable] = useState<Table>(() => ({
    state: start ?? createInitialState(),
    past: [],
  }));
  // The table as the last action left it, for the next action in the same event.
  const latest = useRef(table);
  const [offer, setOffer] = useState<UndoOffer | null>(null);
  const { state } = table;
  useEffect(() => onState?.(state), [state, onState]);
  const { mode, traditionalConfig, traditionalPlayers } = state;
  const { progressiveConfig, progressivePlayers, bountyConfig, bountyPlayers } = state;

  // Every action is one state update, so an action that replaces a configuration
  // and a player list together is drawn once, from both new records.
  const actions = useMemo(() => {
    const replace = (next: Table) => {
      latest.current = next;
      setTable(next);
    };
    let offers = 0;
    const update = (action: (s: AppState) => AppState, note: ChangeNote = {}) => {
      const { state: before, past } = latest.current;
      const after = action(before);
      // A change that leaves the table as it was is no step to take back.
      if (encodeTable(after) === encodeTable(before)) {
        replace({ state: after, past });
        return;
      }
      replace({ state: after, past: afterChange(past, before, after, note, Date.now()) });
      // The offer to undo stands for the latest change only.
      setOffer(note.cleared ? { text: note.cleared, id: ++offers } : null);
    };
    const undo = () => {
      const { state: now, past } = latest.current;
      const step = past.at(-1);
      setOffer(null);
      if (!step) return;
      if (!progressiveMemoServes(now.progressiveConfig, step.before.progressiveConfig))
        clearProgressiveCaches();
      replace({ state: step.before, past: past.slice(0, -1) });
    };
    return {
      // Every mode switch empties the progressive memo tables, even a click on
      // the mode already shown; nothing is recomputed until a progressive value is.
      selectMode: (m: Mode) => {
        clearProgressiveCaches();
        const { state: now, past } = latest.current;
        // The offer to undo speaks of the mode it was made in; Ctrl+Z still steps back.
        if (m !== now.mode) setOffer(null);
        replace({ state: selectMode(now, m), past });
      },
      undo,
      traditional: traditionalActions(update),
      progressive: progressiveActions(update),
      bounty: bountyActions(update),
    };
  }, []);

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (!isTableUndo(event)) return;
      event.preventDefault();
      actions.undo();
    };
    document.addEventListener('keydown', onKey);
    return () => document.removeEventListener('keydown', onKey);
  }, [actions]);

  // Derived values recompute only when one of their own records is replaced.
  const { traditionalResults, traditionalMatrix } = useMemo(
    () => computeTraditionalValues(traditionalPlayers, traditionalConfig),
    [traditionalPlayers, traditionalConfig],
  );
  const handsLeft = useMemo(() => traditionalHandsLeft(traditionalPlayers), [traditionalPlayers]);

  const { progressiveResults, progressiveMatrix, progressiveExpectedLosers } = useMemo(
    () => computeProgressiveValues(progressivePlayers, progressiveConfig),
    [progressivePlayers, progressiveConfig],
  );

  const { bountyResults, bountyMatrix } = useMemo(
    () => computeBountyValues(bountyPlayers, bountyConfig),
    [bountyPlayers, bountyConfig],
  );
  const bountyPanel = useMemo(() => bountyPanelValues(bountyConfig), [bountyConfig]);

  // Every player's figures as the tiles and the tables show them, kept with the results they come from.
  const traditionalFigures = useSteadyFigures(
    useMemo(() => traditionalResults.map(traditionalPlayerFigures), [traditionalResults]),
  );
  const progressiveFigures = useSteadyFigures(
    useMemo(() => progressiveResults.map(progressivePlayerFigures), [progressiveResults]),
  );
  const bountyFigures = useSteadyFigures(
    useMemo(() => bountyResults.map(bountyPlayerFigures), [bountyResults]),
  );

  // How wide the matrix's value columns are kept: they follow the configuration alone.
  const traditionalBound = useMemo(
    () => traditionalMatrixBound(traditionalPlayers.length, traditionalConfig),
    [traditionalPlayers.length, traditionalConfig],
  );
  const progressiveBound = useMemo(
    () => progressiveMatrixBound(progressivePlayers.length, progressiveConfig),
    [progressivePlayers.length, progressiveConfig],
  );
  const bountyBound = useMemo(() => bountyMatrixBound(bountyConfig), [bountyConfig]);

  // The summaries call the engine too, so they are kept like the other values.
  const traditionalSummary = useMemo(
    () => traditionalSummaryFigures(traditionalConfig, traditionalPlayers, handsLeft),
    [traditionalConfig, traditionalPlayers, handsLeft],
  );
  const progressiveSummary = useMemo(
    () =>
      progressiveSummaryFigures(progressiveConfig, progressivePlayers, progressiveExpectedLosers),
    [progressiveConfig, progressivePlayers, progressiveExpectedLosers],
  );
  const bountySummary = useMemo(
    () => bountySummaryFigures(bountyConfig, bountyPlayers),
    [bountyConfig, bountyPlayers],
  );

  // What the results column shows of each mode. The Results card's RESET runs the
  // shown mode's own reset action (the progressive one also empties the memo tables).
  const shown = {
    traditional: {
      reset: actions.traditional.onTraditionalReset,
      summary: traditionalSummary,
      figures: traditionalFigures,
      table: <TraditionalResultsTable results={traditionalResults} figures={traditionalFigures} />,
      matrix: traditionalMatrix,
      players: traditionalPlayers,
      bound: traditionalBound,
    },
    progressive: {
      reset: actions.progressive.onProgressiveReset,
      summary: progressiveSummary,
      figures: progressiveFigures,
      table: <ProgressiveResultsTable results={progressiveResults} figures={progressiveFigures} />,
      matrix: progressiveMatrix,
      players: progressivePlayers,
      bound: progressiveBound,
    },
    bounty: {
      reset: actions.bounty.onBountyReset,
      summary: bountySummary,
      figures: bountyFigures,
      table: <BountyResultsTable results={bountyResults} figures={bountyFigures} />,
      matrix: bountyMatrix,
      players: bountyPlayers,
      bound: bountyBound,
    },
  }[mode];

  // What the status line reads after this state's change, from the state before it.
  const before = useRef(state);
  const change = useMemo(
    () => ({ text: spokenChange(before.current, state, shown.figures, shown.summary) }),
    [state],
  );
  useEffect(() => {
    before.current = state;
  }, [state]);

  return (
    <div class="app">
      <Header mode={mode} onSelectMode={actions.selectMode} hostControls={hostControls} />
      <main class="main-grid">
        <ConfigPanel
          mode={mode}
          traditionalConfig={traditionalConfig}
          traditionalPlayers={traditionalPlayers}
          traditionalActions={actions.traditional}
          progressiveConfig={progressiveConfig}
          progressivePlayers={progressivePlayers}
          progressiveActions={actions.progressive}
          bountyConfig={bountyConfig}
          bountyPlayers={bountyPlayers}
          bountyValues={bountyPanel}
          bountyActions={actions.bounty}
          figures={shown.figures}
        />
        <div class="results-column">
          <ResultsCard onReset={shown.reset} resetName={resetName(mode)}>
            <SummaryBlock figures={shown.summary} />
            <FiguresAnnouncer change={change} />
          </ResultsCard>
          <CatchUpOutOfView>{shown.table}</CatchUpOutOfView>
          <CatchUpOutOfView>
            <HeadsUpMatrixView matrix={shown.matrix} players={shown.players} bound={shown.bound} />
          </CatchUpOutOfView>
        </div>
      </main>
      <UndoNotice offer={offer} onUndo={actions.undo} onExpire={() => setOffer(null)} />
    </div>
  );
}
