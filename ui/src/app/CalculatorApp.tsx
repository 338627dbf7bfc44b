import { useMemo, useState } from 'preact/hooks';
import {
  clearProgressiveCaches,
  computeTraditionalResults,
  expectedHandsLeft,
  traditionalHeadsUpMatrix,
  type HeadsUpMatrix,
  type Mode,
  type TraditionalConfig,
} from '../engine';
import { bountyActions } from '../bounty/appActions';
import { computeBountyValues } from '../bounty/derived';
import { bountySummaryFigures } from '../bounty/summary';
import { HeadsUpMatrixView } from '../matrix/HeadsUpMatrixView';
import { progressiveActions } from '../progressive/appActions';
import { computeProgressiveValues } from '../progressive/derived';
import { progressiveSummaryFigures } from '../progressive/summary';
import {
  applyTraditionalPreset,
  changeTraditionalNumPlayers,
  changeTraditionalPenalty,
  resetTraditionalPlayers,
  toggleTraditionalSquid,
} from '../traditional/actions';
import { countSquidHolders, traditionalSummaryFigures } from '../traditional/summary';
import { ConfigPanel } from './ConfigPanel';
import { Header } from './Header';
import { ResultsCard } from './ResultsCard';
import { ResultsTable } from './ResultsTable';
import { createInitialState, resetActiveMode, selectMode, type AppState } from './state';
import { SummaryBlock } from './SummaryBlock';

/** The whole calculator: it owns every mode's state and lays out the page. */
export function CalculatorApp() {
  const [state, setState] = useState(createInitialState);
  const { mode, traditionalConfig, traditionalPlayers, progressivePlayers, bountyPlayers } = state;
  const { progressiveConfig } = state;
  const { bountyConfig } = state;

  // Every action is one state update, so an action that replaces a configuration
  // and a player list together is drawn once, from both new records.
  const actions = useMemo(() => {
    const update = (action: (s: AppState) => AppState) => setState(action);
    return {
      // Every mode switch empties the progressive memo tables, even a click on
      // the mode already shown; nothing is recomputed until a progressive value is.
      selectMode: (m: Mode) => {
        clearProgressiveCaches();
        update((s) => selectMode(s, m));
      },
      resetActiveMode: () => update(resetActiveMode),
      progressive: progressiveActions(update),
      bounty: bountyActions(update),
      onTraditionalNumPlayersChange: (k: number) =>
        update((s) => changeTraditionalNumPlayers(s, k)),
      onTraditionalPenaltyChange: (v: number) => update((s) => changeTraditionalPenalty(s, v)),
      onTraditionalPresetChange: (c: TraditionalConfig) =>
        update((s) => applyTraditionalPreset(s, c)),
      onToggleSquid: (id: number) => update((s) => toggleTraditionalSquid(s, id)),
      onTraditionalReset: () => update(resetTraditionalPlayers),
    };
  }, []);

  // Derived values recompute only when one of their own records is replaced.
  const traditionalResults = useMemo(
    () => computeTraditionalResults(traditionalPlayers, traditionalConfig),
    [traditionalPlayers, traditionalConfig],
  );
  const traditionalMatrix = useMemo(
    () => traditionalHeadsUpMatrix(traditionalPlayers, traditionalConfig),
    [traditionalPlayers, traditionalConfig],
  );
  const traditionalHandsLeft = useMemo(
    () => expectedHandsLeft(traditionalPlayers.length, countSquidHolders(traditionalPlayers)),
    [traditionalPlayers],
  );

  const { progressiveResults, progressiveMatrix, progressiveExpectedLosers } = useMemo(
    () => computeProgressiveValues(progressivePlayers, progressiveConfig),
    [progressivePlayers, progressiveConfig],
  );

  const { bountyResults, bountyMatrix } = useMemo(
    () => computeBountyValues(bountyPlayers, bountyConfig),
    [bountyPlayers, bountyConfig],
  );

  // The progressive reset also empties the memo tables, so it runs as its own action.
  const resetShownMode =
    mode === 'progressive' ? actions.progressive.onProgressiveReset : actions.resetActiveMode;

  const matrices: Record<Mode, HeadsUpMatrix> = {
    traditional: traditionalMatrix,
    progressive: progressiveMatrix,
    bounty: bountyMatrix,
  };

  return (
    <div class="app">
      <Header mode={mode} onSelectMode={actions.selectMode} />
      <main class="main-grid">
        <ConfigPanel
          mode={mode}
          traditionalConfig={traditionalConfig}
          traditionalPlayers={traditionalPlayers}
          onTraditionalNumPlayersChange={actions.onTraditionalNumPlayersChange}
          onTraditionalPenaltyChange={actions.onTraditionalPenaltyChange}
          onTraditionalPresetChange={actions.onTraditionalPresetChange}
          onToggleSquid={actions.onToggleSquid}
          onTraditionalReset={actions.onTraditionalReset}
          progressiveConfig={progressiveConfig}
          progressivePlayers={progressivePlayers}
          progressiveActions={actions.progressive}
          bountyConfig={bountyConfig}
          bountyPlayers={bountyPlayers}
          bountyActions={actions.bounty}
        />
        <div class="results-column">
          <ResultsCard onReset={resetShownMode}>
            {mode === 'traditional' && (
              <SummaryBlock
                figures={traditionalSummaryFigures(
                  traditionalConfig,
                  traditionalPlayers,
                  traditionalHandsLeft,
                )}
              />
            )}
            {mode === 'progressive' && (
              <SummaryBlock
                figures={progressiveSummaryFigures(
                  progressiveConfig,
                  progressivePlayers,
                  progressiveExpectedLosers,
                )}
              />
            )}
            {mode === 'bounty' && (
              <SummaryBlock figures={bountySummaryFigures(bountyConfig, bountyPlayers)} />
            )}
          </ResultsCard>
          <ResultsTable
            mode={mode}
            traditionalResults={traditionalResults}
            progressiveResults={progressiveResults}
            bountyResults={bountyResults}
          />
          <HeadsUpMatrixView
            mode={mode}
            matrix={matrices[mode]}
            traditionalPlayers={traditionalPlayers}
            progressivePlayers={progressivePlayers}
            bountyPlayers={bountyPlayers}
          />
        </div>
      </main>
    </div>
  );
}
