<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_DZ">
<context>
    <name>TFclient_modifier</name>
    <message><source>Modifier Client</source><translation>تعديل زبون</translation></message>
    <message><source>Modifier Tiers</source><translation>تعديل متعامل</translation></message>
    <message><source>N° </source><translation>الرقم</translation></message>
    <message><source>Nom</source><translation>الاسم</translation></message>
    <message><source>Téléphone</source><translation>الهاتف</translation></message>
    <message><source>Valider</source><translation>تأكيد</translation></message>
    <message><source>Annuler</source><translation>إلغاء</translation></message>
    <message><source>Quitter</source><translation>خروج</translation></message>
    <message><source>Code</source><translation>الرمز</translation></message>
    <message><source>Téléphone 2</source><translation>الهاتف 2</translation></message>
    <message><source>Fax</source><translation>الفاكس</translation></message>
    <message><source>Max crédit</source><translation>الحد الأقصى للدين</translation></message>
    <message><source>Type Tiers</source><translation>نوع المتعامل</translation></message>
    <message><source>Activer le delai de Reglement</source><translation>تفعيل أجل التسديد</translation></message>
    <message><source>Effacer</source><translation>مسح</translation></message>
    <message><source>Aujourd&apos;hui</source><translation>اليوم</translation></message>
    <message><source>Veuillez saisir une date valide (jj/mm/aaaa).</source><translation>الرجاء إدخال تاريخ صحيح (يوم/شهر/سنة).</translation></message>
    <message><source>Montant non valide : des chiffres, un signe - devant et deux décimales au plus.</source><translation>مبلغ غير صالح: أرقام، وإشارة - في البداية، ورقمان عشريان على الأكثر.</translation></message>
</context>
</TS>
