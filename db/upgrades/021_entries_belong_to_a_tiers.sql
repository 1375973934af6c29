-- An entry always belongs to a tiers that exists (the foreign key FK_CREDIT_TIERS). Entries that a
-- database in use already holds for a deleted tiers are kept: their tiers is made again, named after
-- its number, so that the shop sees them in a tiers's account and can correct or delete them.

SET TERM ^ ;

EXECUTE BLOCK AS
    DECLARE K INTEGER;
    DECLARE TT VARCHAR(30);
BEGIN
    IF (EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = 'FK_CREDIT_TIERS')) THEN
        EXIT;
    FOR SELECT C.NUM_CLIENT_AUTO, MAX(C.TYPE_TIERS) FROM CREDIT C
        WHERE NOT EXISTS (SELECT 1 FROM TIERS T WHERE T.NUM_CLIENT_AUTO = C.NUM_CLIENT_AUTO)
        GROUP BY C.NUM_CLIENT_AUTO
        INTO :K, :TT
    DO
        INSERT INTO TIERS (NUM_CLIENT_AUTO, NUM_CLIENT, NOM_PRENOM, SOLDE_MAX, CHOIX_DATE_LIMITE, TYPE_TIERS,
            CLE_FAMILLE_TIERS)
        VALUES (:K, '', 'TIERS SUPPRIMÉ N° ' || :K, 0, '0', COALESCE(:TT, 'CLIENT'), 0);
    EXECUTE STATEMENT 'ALTER TABLE CREDIT ADD CONSTRAINT FK_CREDIT_TIERS FOREIGN KEY (NUM_CLIENT_AUTO) '
        || 'REFERENCES TIERS (NUM_CLIENT_AUTO)';
END^

SET TERM ; ^
