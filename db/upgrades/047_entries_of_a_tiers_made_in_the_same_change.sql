-- An entry recorded for a tiers made in the same transaction posts no event of its tiers: no other
-- workstation sees that tiers before the commit, so none shows its entries (the tiers's own event,
-- TIERS_CHANGED, tells them of it). An import of thousands of tiers with their opening balances
-- otherwise piles one event name per tiers into its transaction, and each further event posted
-- searches them all. Run again, it changes nothing.

SET TERM ^ ;

CREATE OR ALTER TRIGGER CREDIT_CHANGED_AIUD FOR CREDIT ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 13 AS
BEGIN
    -- TIERS_BI leaves the number of the tiers this transaction made last.
    IF (INSERTING AND NEW.NUM_CLIENT_AUTO =
        CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'LAST_NUM_CLIENT_AUTO') AS INTEGER)) THEN
        EXIT;
    IF (INSERTING OR UPDATING) THEN
        POST_EVENT 'ENTRIES_OF_' || NEW.NUM_CLIENT_AUTO;
    IF (DELETING OR (UPDATING AND NEW.NUM_CLIENT_AUTO IS DISTINCT FROM OLD.NUM_CLIENT_AUTO)) THEN
        POST_EVENT 'ENTRIES_OF_' || OLD.NUM_CLIENT_AUTO;
END^

SET TERM ; ^
