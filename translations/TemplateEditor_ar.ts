<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_DZ">
<context>
    <name>TemplateEditor</name>
    <message><source>Modèles d'impression</source><translation>نماذج الطباعة</translation></message>
    <message><source>Modèle</source><translation>النموذج</translation></message>
    <message><source>Enregistrer</source><translation>حفظ</translation></message>
    <message><source>Revenir</source><translation>استرجاع</translation></message>
    <message><source>Quitter</source><translation>خروج</translation></message>
</context>
</TS>
