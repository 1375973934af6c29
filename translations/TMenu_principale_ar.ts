<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_DZ">
<context>
    <name>TMenu_principale</name>
    <message><source>Orlantis Crédit - Versement</source><translation>أورلانتيس - الديون و الدفعات</translation></message>
    <message><source>Quitter</source><translation>خروج</translation></message>
</context>
</TS>
